#pragma once

#include <QString>

#include <memory>

class ImageLibrary;

// The application's one model object, reached through getInstance() and never destroyed.
// It grows with the run's state as the parts that own it arrive; for now it holds what the
// UI kit reads: the layout metrics and the language of the catalogue texts.
class SingletonSornalia
{
public:
    static SingletonSornalia *getInstance();

    SingletonSornalia(const SingletonSornalia &) = delete;
    SingletonSornalia &operator=(const SingletonSornalia &) = delete;

    // Text catalogue language, "esp" or "eng"; fixed at start-up from the stored user.
    QString language = QStringLiteral("esp");

    // Layout metrics; made once at start-up before any view exists.
    std::shared_ptr<ImageLibrary> imageLibrary;

private:
    SingletonSornalia() = default;
};

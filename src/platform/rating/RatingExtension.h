#pragma once

#include <QObject>

#include <memory>
#include <optional>

namespace platform {

// The device's application-rating service.
class RatingExtension : public QObject
{
    Q_OBJECT
public:
    explicit RatingExtension(QObject *parent = nullptr);
    ~RatingExtension() override;

    // Whether the service is there; none when asking it failed.
    virtual std::optional<bool> isSupported() const = 0;

    // The implementation of the machine the application runs on.
    static std::shared_ptr<RatingExtension> createDefault();
};

} // namespace platform

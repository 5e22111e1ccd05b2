#pragma once

#include "mvcs/mediators/views/base/SornaliaMediator.h"

#include <QString>

class Home;
class SornaliaEvent;
class Subcategories;

namespace platform {
class Event;
}

// One category's subcategories: marks, select-all toggle, save (EditarSubcategorias) and the way
// back to the filter editor, which it takes by popping its own navigator and its own name.
class SubcategoriesMediator : public SornaliaMediator
{
    Q_OBJECT
public:
    void initialize() override;

    QString title;
    bool selectAll = false;
    // The category id while the selection being saved is empty, else -1.
    int deletedCategory = -1;

private:
    Subcategories *subcategoriesView() const;
    void alert(const QString &messageKey, const QString &titleKey);

    void onTogleSelect();
    void onBack();
    void onSave();
    void onSaveCompleted(platform::Event &event);
    void onSaveFailed(platform::Event &event);
    void saved();
    void back();

    bool m_takesBack = true;
    bool m_leaving = false;
};

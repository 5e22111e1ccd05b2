#pragma once

#include "mvcs/mediators/views/base/SornaliaMediator.h"
#include "mvcs/vos/Brand.h"
#include "mvcs/vos/StoreCategory.h"
#include "utilities/dialogs/NativeDialogs.h"

#include <QList>
#include <QPointer>
#include <QString>

class BrandsView;
class Home;
class ListBrands;
class TileGroup;
class QLabel;
class SornaliaEvent;

// The first-time store choice: store types and brands from the local database, narrowed by the
// store-type picker and the header's search; the next button keeps the chosen stores and opens the
// category choice. The filter editor's mediator builds on it.
class BrandsMediator : public SornaliaMediator
{
    Q_OBJECT
public:
    BrandsMediator();
    ~BrandsMediator() override;

    void initialize() override;

    // The name filter of the choice screens: the search text taken as a regular expression, without
    // regard to case, anywhere in the name. The empty text keeps everything, a text that is no valid
    // expression keeps nothing.
    static bool matchesName(const QString &name, const QString &filterText);
    template <class T>
    static QList<T> filtered(const QList<T> &items, const QString &filterText)
    {
        QList<T> out;
        for (const T &item : items) {
            if (matchesName(item.nombre, filterText))
                out.append(item);
        }
        return out;
    }

    // The catalogue text in the run's language.
    static QString text(const QString &group, const QString &key);

protected:
    BrandsView *brandsView() const;
    // The event on the home view (or nowhere while the view is not inside one).
    // Presses the header's search close control, which clears and closes the search.
    void closeHeaderSearch();
    // The screen's loading progress: its grid closes it once the grid's pictures are in (see
    // watchGrid), and the screen's leaving ends it.
    void showProgress(const QString &messageKey);
    void watchGrid(TileGroup *grid);
    void closeLoading() { m_loading.close(); }
    // A progress held by the request it waits for; empty without dialogs.
    NativeDialogs::Progress openProgress(const QString &messageKey);
    // Every opening starts on all store types, whatever an earlier screen left.
    void resetStoreType();

    // The grid that the operations act on.
    virtual ListBrands *brandGrid() const;

    virtual void onResizeText();
    virtual void arrangeTop();
    virtual void configLayout();
    virtual void loadBrandsFilters();
    virtual void updateSpinner(const QVariant &answer);
    virtual void loadBrands();
    virtual void updateBrandList(const QVariant &answer);
    virtual void onNext();
    virtual void onselectCategory();
    virtual void onChangeBrands();
    virtual void findTextPromotions(const QString &text);
    void hideEmptyListMessage();
    void showEmptyListMessage();
    // The box's label for the store-type choice in force.
    void showStoreTypeLabel(const QString &label);

    static QList<Brand> brandsOf(const QVariant &answer);

    QList<StoreCategory> arrayStoreCategories;
    bool storeTypesArrived = false;
    // Every brand of the last answer; what the grid shows is this through the name filter.
    QList<Brand> listBrands;
    bool brandsArrived = false;
    QString filterText;

private:
    void moveContent(bool open);

    QPointer<QLabel> m_emptyLabel;
    NativeDialogs::Progress m_loading;
    bool m_listeningStoreTypes = false;
    bool m_listeningBrands = false;
};

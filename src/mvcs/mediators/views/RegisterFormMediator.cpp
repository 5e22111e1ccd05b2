/*
 * Runs a sign-up form from its first layout to the service's answer. Laying out the form fills the
 * texts, connects the handlers and asks the local database for the states; choosing a state then
 * asks for the cities. Registering checks the fields, copies them into the shared user record,
 * saves it, and sends one request whose result either opens the next screen or raises an alert.
 * The user record on the singleton is shared state, and parts of it change before the form is
 * sent. Most steps are virtual, so a derived screen can wrap them, but the view must be set before
 * any step that touches it.
 */
#include "mvcs/mediators/views/RegisterFormMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "mvcs/vos/City.h"
#include "mvcs/vos/State.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/system/AddressOpener.h"
#include "ui/components/BirthdDateField.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/CheckBoxItem.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/TextInputCustom.h"
#include "ui/components/TextLabel.h"
#include "ui/components/modals/ModalSelectionSpinner.h"
#include "ui/views/RegisterForm.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/events/WhileAlive.h"
#include "utilities/forms/ValidateEmail.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRegister, "sornalia.register")

namespace {
const char kFamily[] = "raleway";
// These object names are given to the pickers in onClick and compared in onRemoveModal, which has
// no other mark of which list was closed.
const QString kStatePicker = QStringLiteral("mssState");
const QString kCityPicker = QStringLiteral("mssCity");

// What the service's RegistroResult means: anything but nothing, zero, false or null accepts.
bool trueLike(const QJsonValue &value)
{
    // A missing key arrives as Undefined and falls to the default, so it refuses. The number 0 and
    // the texts " 0 " and "False" refuse as well, after trimming and without regard to case, while
    // 1, "ok" and even an empty array or object accept.
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble() != 0;
    case QJsonValue::String: {
        const QString text = value.toString().trimmed();
        return !text.isEmpty() && text != QLatin1String("0") &&
               text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0 &&
               text.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0;
    }
    case QJsonValue::Array:
    case QJsonValue::Object:
        return true;
    default:
        return false;
    }
}
} // namespace

void RegisterFormMediator::alert(const QString &messageKey, const QString &titleKey)
{
    singleton->dialogs->showAlertOk(text(QStringLiteral("alerts"), messageKey),
                                    text(QStringLiteral("alerts"), titleKey));
}

bool RegisterFormMediator::testMail(const QString &text)
{
    // The same rule as the log-in field's, so an address accepted here can log in later.
    return ValidateEmail::from(text);
}

void RegisterFormMediator::initialize()
{
    // A derived class may have set the view already; fetching it again here keeps the base usable
    // alone. Without a view nothing is laid out, no listener is added and no request goes out.
    view = SornaliaMediator::view<RegisterForm>();
    if (!view)
        return;
    // The call is virtual, so a derived layout runs here and decides at which point the base
    // layout takes its turn.
    configLayout();
}

// The form writes to the shared user record while it is being filled, for example the newsletter
// wish and the city reset, so the profile load comes at the end, after those writes.
void RegisterFormMediator::destroy()
{
    singleton->loadUserProfile();
}

void RegisterFormMediator::configLayout()
{
    const ImageLibrary &library = KitMetrics::library();
    view->inputsGrowth = KitMetrics::px(library.heights.h06);
    view->inputsBottom = KitMetrics::px(library.heights.h36);
    view->sideInset = KitMetrics::px(library.gaps.g03);

    const QString prompts = QStringLiteral("prompts");
    const QString errors = QStringLiteral("promptsErrors");
    const QList<QPair<TextInputCustom *, QString>> fields{
        {view->tiUser, QStringLiteral("name")},    {view->tiState, QStringLiteral("state")},
        {view->tiCity, QStringLiteral("city")},    {view->tiMail, QStringLiteral("email")},
        {view->tiPwd, QStringLiteral("password")}, {view->tiConfirmPwd, QStringLiteral("confirmPassword")}};
    for (const auto &[field, key] : fields) {
        field->setPrompt(text(prompts, key));
        field->errorMessage = text(errors, key);
    }
    // Marks the one field whose content is an address. The registration itself still relies on
    // testMail in validForm.
    view->tiMail->isEmail = true;
    // Only the four typed fields are watched for the Return key. The state and the city are left
    // out because a press on them opens a picker.
    for (TextInputCustom *field : {view->tiUser, view->tiMail, view->tiPwd, view->tiConfirmPwd})
        field->textArea()->installEventFilter(this);

    const QFont small = KitMetrics::font(QString::fromLatin1(kFamily), library.fontSizes.f03);
    view->txtPoliticas->setText(text(QStringLiteral("labels"), QStringLiteral("accept")));
    view->txtPrivacidad->setText(QLatin1Char(' ') + text(QStringLiteral("labels"), QStringLiteral("policy")));
    view->txtAnd->setText(text(QStringLiteral("labels"), QStringLiteral("andThe")));
    view->txtLegal->setText(QLatin1Char(' ') + text(QStringLiteral("buttons"), QStringLiteral("legal")));
    for (TextLabel *label : {view->txtPoliticas, view->txtPrivacidad, view->txtAnd, view->txtLegal})
        label->setFont(small);

    view->cbAccept->setLabel(text(QStringLiteral("checkBox"), QStringLiteral("wantEmail")));
    view->cbAccept->setFontSize(library.fontSizes.f02);
    view->cbAccept->setTextColor(DataValues::COLOR_DARK_GRAY);

    view->buVerde->setLabel(text(QStringLiteral("buttons"), QStringLiteral("register")));
    view->buVerde->setTextColor(DataValues::BRAND_COLOR);
    view->buVerde->setColorBackground(DataValues::COLOR_LIGHT_BLUE);
    view->buVerde->setColorStroke(DataValues::BRAND_COLOR);
    view->buVerde->setRadiusRect(uint(KitMetrics::px(library.fontSizes.f09)));
    view->buAzul->setTextColor(DataValues::COLOR_WHITE);
    view->buAzul->setColorBackground(DataValues::COLOR_BLUE_FACEBOOK);
    view->buAzul->setColorStroke(DataValues::COLOR_WHITE);
    view->buAzul->setRadiusRect(uint(KitMetrics::px(library.fontSizes.f09)));

    // A copy by value: later writes to the shared record do not change it, so it keeps the user as
    // it was when the form opened.
    initialUser = *singleton->user;

    connect(view->tiState, &TextInputCustom::pressed, this, [this] { onClick(view->tiState); });
    connect(view->tiCity, &TextInputCustom::pressed, this, [this] { onClick(view->tiCity); });
    connect(view->buAzul, &ButtonSolidBackground::pressed, this, [this] { onFbLogin(); });
    connect(view->buVerde, &ButtonSolidBackground::pressed, this, [this] { onRegister(); });
    view->cbAccept->installEventFilter(this);

    // Both listeners are added before loadStates sends its request, since an answer given during
    // the dispatch would otherwise find nobody listening. The cast ignores an event of the same
    // type that is not a SornaliaEvent.
    addContextListener(SornaliaEvent::ON_STATES_UPDATED, [this](platform::Event &event) {
        if (auto *answer = dynamic_cast<SornaliaEvent *>(&event))
            onStatesLoaded(*answer);
    });
    addContextListener(SornaliaEvent::ON_CITIES_UPDATED, [this](platform::Event &event) {
        if (auto *answer = dynamic_cast<SornaliaEvent *>(&event))
            onCitiesLoaded(*answer);
    });
    loadStates();
    view->updateLayout();
}

void RegisterFormMediator::loadStates()
{
    SornaliaEvent request(SornaliaEvent::LOAD_SATES);
    dispatch(request);
    // Closes the progress a derived screen may have opened before the layout. It runs once the
    // dispatch returns, whatever the answer held, so an empty database does not leave the progress
    // standing.
    singleton->dialogs->closeProgress();
}

void RegisterFormMediator::loadCities()
{
    citiesAsked = true;
    SornaliaEvent request(SornaliaEvent::LOAD_CITIES);
    dispatch(request);
}

// Serves every widget this filter was installed on, including those a derived class adds. It acts
// on the event and then passes it to the base, so the text fields still handle their own keys.
bool RegisterFormMediator::eventFilter(QObject *watched, QEvent *event)
{
    if (!view)
        return SornaliaMediator::eventFilter(watched, event);
    if (event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Works on the key's release and skips auto-repeat, so holding Return down does not send
        // the form over and over.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat())
            onRegister();
    } else if (watched == view->cbAccept && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The release must fall inside the check box: pressing it, sliding off and letting go
        // changes nothing.
        if (mouse->button() == Qt::LeftButton && view->cbAccept->rect().contains(mouse->position().toPoint()))
            onClickAccept();
    }
    return SornaliaMediator::eventFilter(watched, event);
}

void RegisterFormMediator::onClickAccept()
{
    // The box is flipped first and then read back, so the record and the analytics get the new
    // state. Code that calls setSelected directly does not pass through here and leaves both
    // untouched.
    view->cbAccept->setSelected(!view->cbAccept->selected());
    onNewsletterChanged(view->cbAccept->selected());
}

void RegisterFormMediator::onNewsletterChanged(bool wanted)
{
    singleton->user->sendEmail = wanted;
    singleton->analytics->trackEvent(QStringLiteral("registro"), QStringLiteral("aceptar-boletin"),
                                     wanted ? QStringLiteral("true") : QStringLiteral("false"));
}

// Sizes and shows the back bar. Initialization in this class does not call it; a derived screen
// that wants the bar calls it after setting the view, which is used here without a check.
void RegisterFormMediator::createBack()
{
    const ImageLibrary &library = KitMetrics::library();
    const int barHeight = KitMetrics::px(library.heights.h06);
    view->gBack->setFixedHeight(barHeight);
    view->vgBack->setFixedHeight(barHeight);
    view->bgBack->setColor(DataValues::COLOR_DARK_BLUE);
    view->bgBack->setColorStroke(DataValues::COLOR_DARK_BLUE);
    view->biBack->setSource(library.ICON_BACK_HEADER);
    view->biBack->setFit(PictureElement::Fit::Contain);
    view->gBack->show();
    view->updateLayout();
}

// Copies the record into the fields. The two password fields are left as they are, and the lists
// behind the pickers are not loaded by this.
void RegisterFormMediator::loadStoredData()
{
    const User &user = *singleton->user;
    view->tiUser->setText(user.name);
    view->tiMail->setText(user.email);
    view->tiState->setText(user.stateName);
    view->tiCity->setText(user.cityName);
    view->cbAccept->setSelected(user.sendEmail);
    view->bdfBirthDate->setDate(user.birthDate);
}

void RegisterFormMediator::onFbLogin() {}

void RegisterFormMediator::onStatesLoaded(SornaliaEvent &event)
{
    statesCollection = event.result().toList();
    // The flag means the user had asked for the state picker, found no states and chose to
    // download again, so the picker now opens by itself. If the list is still empty, onClick makes
    // the offer once more.
    if (databaseReloading)
        onClick(view->tiState);
}

void RegisterFormMediator::onCitiesLoaded(SornaliaEvent &event)
{
    citiesCollection = event.result().toList();
}

void RegisterFormMediator::onClick(TextInputCustom *target)
{
    // No states means the local database is missing or empty, so a download is offered in place of
    // an empty picker.
    if (target == view->tiState && statesCollection.isEmpty()) {
        offerDownload(QStringLiteral("errorDownloadDatabaseRetry"));
        return;
    }
    // The cities are asked for only after a state is picked, so an empty list is answered with the
    // state field's own error text as a warning.
    if (target == view->tiCity && citiesCollection.isEmpty()) {
        singleton->dialogs->showAlertOk(text(QStringLiteral("promptsErrors"), QStringLiteral("state")),
                                        text(QStringLiteral("alerts"), QStringLiteral("warning")));
        return;
    }
    if (target != view->tiState && target != view->tiCity)
        return;
    // Null and empty differ here. Null means no picker has opened yet, so an empty field is stored
    // as a non-null empty text; otherwise the next opening would take the value again.
    if (selectedStateChange.isNull())
        selectedStateChange = view->tiState->text().isNull() ? QLatin1String("") : view->tiState->text();
    // Cleared once a picker really opens, so that a later states answer does not open another one
    // by surprise.
    databaseReloading = false;
    // Over the whole window, which holds the home view.
    auto *picker = new ModalSelectionSpinner(view);
    const bool states = target == view->tiState;
    picker->setObjectName(states ? kStatePicker : kCityPicker);
    picker->labelField = QStringLiteral("name");
    picker->setDataProvider(states ? statesCollection : citiesCollection);
    // The handler holds a guarded pointer because the picker belongs to the view and may be
    // destroyed before the handler uses it.
    QPointer<ModalSelectionSpinner> guard(picker);
    connect(picker, &ModalLayer::closing, this, [this, guard] {
        if (guard)
            onRemoveModal(guard);
    });
}

void RegisterFormMediator::onRemoveModal(ModalSelectionSpinner *picker)
{
    // An invalid value means the picker closed without a choice; the fields and the record then
    // stay as they were.
    const QVariant choice = picker->selectedCaretItem();
    if (!choice.isValid())
        return;
    const QColor white = DataValues::COLOR_WHITE;
    // The name tells which picker closed and the type check confirms the item is of the matching
    // kind, so an item of another type changes nothing.
    if (picker->objectName() == kCityPicker && choice.canConvert<City>()) {
        view->tiCity->setText(choice.value<City>().name);
        view->tiCity->setTextColor(white);
    } else if (picker->objectName() == kStatePicker && choice.canConvert<State>()) {
        loadCities();
        const QString name = choice.value<State>().name;
        view->tiState->setText(name);
        if (name != selectedStateChange) {
            // The city field gets its error text as content and the record gets -1. validForm
            // refuses either of them, so a city of the former state cannot be sent with the new
            // one.
            view->tiCity->setText(text(QStringLiteral("promptsErrors"), QStringLiteral("city")));
            singleton->user->setCity(-1);
        }
        view->tiState->setTextColor(white);
        // The text was set by code and not typed, so the field is tested here to bring its verdict
        // up to date.
        view->tiState->testField();
    }
}

void RegisterFormMediator::offerDownload(const QString &messageKey)
{
    // The second button retries; closing the offer is not asking for the download again.
    singleton->dialogs->ask(
        text(QStringLiteral("alerts"), messageKey), text(QStringLiteral("alerts"), QStringLiteral("warning")),
        1,
        [this](bool retry) {
            if (retry)
                retryDownload();
        },
        text(QStringLiteral("alerts"), QStringLiteral("ok")),
        text(QStringLiteral("alerts"), QStringLiteral("cancel")), this);
}

// Success asks for the states again, and their answer opens the picker through onStatesLoaded.
// Failure repeats the offer with another message, so the user can go round until the download
// works or the offer is declined. The flag is set before the call, in case a callback runs at
// once.
void RegisterFormMediator::retryDownload()
{
    databaseReloading = true;
    singleton->getSQLVersion(whileAlive(this, [this](platform::Event *) { loadStates(); }),
                             whileAlive(this, [this](platform::Event &) {
                                 offerDownload(QStringLiteral("errorDownloadDatabase"));
                             }));
}

// More than a check: when it returns true the record has been filled, the store cleared and the
// profile saved. When it returns false none of that has happened, though the confirmation field
// may have been emptied.
bool RegisterFormMediator::validForm()
{
    // Every field shows its own verdict first; the record decides.
    for (TextInputCustom *field :
         {view->tiUser, view->tiState, view->tiCity, view->tiMail, view->tiPwd, view->tiConfirmPwd})
        field->testField();

    User &user = *singleton->user;
    // The state and the city must be chosen on this form: the record may still hold those of an
    // account used earlier in the run.
    const bool placeChosen =
        !view->tiState->text().isEmpty() && !view->tiCity->text().isEmpty() &&
        view->tiCity->text() != text(QStringLiteral("promptsErrors"), QStringLiteral("city"));
    // The visible texts and the record must both hold a place: -1 in the record means none chosen,
    // and a city field showing its error text does not count even though it is not empty.
    if (view->tiUser->text().isEmpty() || !placeChosen || user.state == -1 || user.city() == -1 ||
        !testMail(view->tiMail->text()) || view->tiPwd->text().isEmpty())
        return false;
    if (view->tiConfirmPwd->text() != view->tiPwd->text()) {
        // Differing passwords empty only the confirmation, and the second test makes the now empty
        // field show its error. The first password stays, so the user retypes one field.
        view->tiConfirmPwd->setText(QString());
        view->tiConfirmPwd->testField();
        return false;
    }
    if (!user.birthDate.isValid())
        return false;

    // The record is written only from here on, after the last check, so a refused form leaves the
    // name, address and password in it unchanged.
    user.name = view->tiUser->text();
    user.email = view->tiMail->text();
    user.password = view->tiPwd->text();
    user.stateName = view->tiState->text();
    user.cityName = view->tiCity->text();
    user.sendEmail = view->cbAccept->selected();
    // A new account starts from a clean store: nothing of an earlier account survives.
    singleton->cookie->clear();
    singleton->cookie->open();
    // Saving has to follow the clearing and reopening, or the new profile would be wiped with the
    // old one.
    singleton->saveUserProfile();
    return true;
}

void RegisterFormMediator::onRegister()
{
    if (m_register)
        return; // one registration at a time
    if (!validForm()) {
        alert(QStringLiteral("registerIncomplete"), QStringLiteral("warning"));
        return;
    }
    // The handle is kept in a member because the progress outlives this method: a refusal or an
    // error closes it, in a different handler.
    m_registering =
        singleton->dialogs->openProgress(text(QStringLiteral("alerts"), QStringLiteral("loading")),
                                         text(QStringLiteral("alerts"), QStringLiteral("loadingData")));
    const User &user = *singleton->user;
    // The date goes out as year, month and day with leading zeros: 5 March 1990 becomes
    // "1990-03-05". The analytics event below uses the same text.
    const QString birthDate = user.birthDate.toString(QStringLiteral("yyyy-MM-dd"));
    // The values are matched to the placeholders by position, so a change to one list needs the
    // same change in the other.
    const RequestBody body = RequestLoader::fillTemplate(
        DataValues::REGISTER,
        DataValues::placeholderValues(DataValues::REGISTER_PLACEHOLDERS,
                                      {user.city(), user.name, user.email, user.password, QStringLiteral("m"),
                                       birthDate, user.id, user.device, view->cbAccept->selected()}));
    auto *request = new RequestLoader(DataValues::URL_API_REGISTER, QStringLiteral("post"),
                                      {{QStringLiteral("Content-Type"), QStringLiteral("application/xml")}},
                                      QString(), body, this);
    // Set before loading starts, because the finishing handler compares against it and an event
    // may arrive during the load call.
    m_register = request;
    // The first event ends the request: a reply that does not parse gives the error event and then
    // the completion, and must be told once.
    const auto finish = [this, request](bool completed) {
        // After the first event the member is null, so a second event from the same request no
        // longer matches and ends here.
        if (m_register != request)
            return;
        m_register = nullptr;
        // Deletion is deferred because this runs inside the request's own event, and the handlers
        // below still read its data.
        request->deleteLater();
        // A web page in place of the reply (a proxy or a portal) is a reply without an accepted result.
        if (completed || request->isProxyError())
            onSendedNewUser(request);
        else
            onErrorNewUser(request);
    };
    request->addEventListener(RequestLoader::ON_REQUEST_COMPLETE, this,
                              [finish](platform::Event &) { finish(true); });
    request->addEventListener(RequestLoader::ON_REQUEST_ERROR, this,
                              [finish](platform::Event &) { finish(false); });
    request->load();
    singleton->analytics->trackEvent(QStringLiteral("registro"), QStringLiteral("birthdate"), birthDate);
    singleton->analytics->trackEvent(QStringLiteral("registro"), QStringLiteral("genere"), user.genere);
}

void RegisterFormMediator::onSendedNewUser(RequestLoader *request)
{
    // The reply must be a JSON object with an accepting RegistroResult. For example, 1 accepts,
    // while "0", a missing key or a body that is not JSON refuses.
    const bool accepted = request->hasJsonData() && request->jsonData().isObject() &&
                          trueLike(request->jsonData().toObject().value(QLatin1String("RegistroResult")));
    if (accepted) {
        clearScreenNames();
        singleton->analytics->trackEvent(QStringLiteral("registro"), QStringLiteral("completo"));
        // Last: covering the form ends this mediator.
        openScreen(QStringLiteral("BrandsView"), {}, Naming::Unnamed);
        // No member is touched after the screen opens, since the mediator may already be gone.
        return;
    }
    // The progress is closed before the alert so that it does not stay up with it. The fields keep
    // their content and the request is already released, so the user can try again.
    m_registering.close();
    alert(QStringLiteral("registerError"), QStringLiteral("error"));
}

void RegisterFormMediator::onErrorNewUser(RequestLoader *request)
{
    m_registering.close();
    singleton->dialogs->showAlertOk(text(QStringLiteral("alerts"), QStringLiteral("errorMessage")) +
                                        request->errorID(),
                                    text(QStringLiteral("alerts"), QStringLiteral("error")));
    singleton->analytics->trackException(QStringLiteral("falla en registro"), true);
}

void RegisterFormMediator::onBack(platform::Event &event)
{
    // Without a view or a navigator the event is left to its other listeners.
    if (!view || !screenNavigator())
        return;
    // Stopped before closing, so that listeners further on do not act on the same back request,
    // and while the mediator is certain to exist.
    event.stopImmediatePropagation();
    closeScreen(Naming::Unnamed);
}

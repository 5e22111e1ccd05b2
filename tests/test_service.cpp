/*
 * Runs the client's service calls over HTTP against a service object living in the same process,
 * then compares the bytes sent, the callbacks received and the values that reached the model, the
 * store or the dialogs. The service, the credentials and the address opener last for the whole
 * run, while init() builds a new dialog layer, model and client for each test and data row.
 * Answers arrive through the event loop, so a test first waits with Outcome::settle(),
 * settleRequest() or a wait of its own and only then checks. Tests that need a particular password
 * or profile add an account under their own address.
 */
#include "models/SingletonSornalia.h"
#include "models/SornaliaUserProfile.h"
#include "mvcs/vos/Brand.h"
#include "platform/credentials/MemoryCredentialStore.h"
#include "platform/dialogs/FakeDialogLayer.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/FakeAddressOpener.h"
#include "standin/SornaliaService.h"
#include "support/ServiceMessages.h"
#include "utilities/converters/Convert.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using standin::Fault;
using standin::SornaliaService;

namespace {

// childTexts() looks up the nil attribute by this namespace, so the prefix a body chooses for it
// does not matter.
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
// Holds the five characters that XML escapes. Put into a body unescaped, the "&b<" alone would
// make the document unreadable.
const QString kOddPassword = QStringLiteral("a&b<c>\"'");

// What one operation reported to its caller.
struct Outcome
{
    // Counters rather than flags, so that a callback running twice shows as 2 and fails a
    // comparison with 1.
    int ok = 0;
    int err = 0;
    QString lastType;
    // Tells an event sent by a loader from one raised without any request, as deletePromotion()
    // expects when no promotion is selected.
    bool lastHadTarget = false;
    // Keeps the value of the last event whose target was a RequestLoader; other events leave it
    // unchanged.
    QJsonValue json;

    // The callback keeps a pointer to this Outcome, so the object must stay in place until the
    // answers have arrived. The tests hold it on their stack and wait before they return.
    SornaliaLogin::Callback onOk()
    {
        return [this](platform::Event &e) { note(e, ok); };
    }
    SornaliaLogin::Callback onErr()
    {
        return [this](platform::Event &e) { note(e, err); };
    }
    // The counter comes in by reference, so success and error share one way of recording. The JSON
    // is taken during the event, and later checks need not reach for the loader.
    void note(platform::Event &e, int &counter)
    {
        ++counter;
        lastType = e.type();
        lastHadTarget = e.target() != nullptr;
        if (auto *loader = qobject_cast<RequestLoader *>(e.target()))
            json = loader->jsonData();
    }
    // Waits for the first outcome, then a little longer so that a second one would show.
    bool settle()
    {
        // With no callback in ten seconds the result is false, and the caller's QVERIFY ends the
        // test there.
        if (!QTest::qWaitFor([this] { return ok + err > 0; }, 10000))
            return false;
        // Without this pause a repeated callback could arrive after the counters were compared and
        // go unnoticed.
        QTest::qWait(100);
        return true;
    }
};

// Looks in the catalogue that initTestCase() puts into DataValues::TEXTS, so expected alerts are
// named by key and do not repeat the wording.
QString text(const QString &group, const QString &key)
{
    return Texts::text(DataValues::TEXTS, group, key, QStringLiteral("esp"));
}

// The simple children of an element as "name=text", nil ones as "name=nil" (with the text after a
// colon when they hold one).
QStringList childTexts(const QDomElement &parent, const QString &ns)
{
    // The document must have been parsed with namespaces switched on, as localName() is empty
    // otherwise. The list keeps document order, so comparing it also checks the order of the
    // children.
    QStringList out;
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        // A child outside the expected namespace gets a prefix that no expected entry has, which
        // makes the comparison fail and shows the culprit in its output.
        QString entry =
            (c.namespaceURI() == ns ? c.localName() : QStringLiteral("{foreign}") + c.localName()) +
            QLatin1Char('=');
        // An empty nil element gives "formato=nil", one that still holds json gives
        // "formato=nil:json", and an empty element without the mark gives "categorias=".
        if (c.attributeNS(kXsi, QStringLiteral("nil")) == QLatin1String("true"))
            entry += c.text().isEmpty() ? QStringLiteral("nil") : QStringLiteral("nil:") + c.text();
        else
            entry += c.text();
        out << entry;
    }
    return out;
}

// The categories a caller already knows. The ids are chosen for profileIntoStore(): its profile
// names 2, 99 and 1, so 99 is unknown here and 3 is known but not chosen.
QList<Category> givenCategories()
{
    // Names are built from the ids, so id 101 is called "s101" and a test can tell that a stored
    // name came from this list.
    auto sub = [](int cat, int id) {
        Subcategory s;
        s.idCategory = cat;
        s.idSubcategory = id;
        s.nameCategory = QStringLiteral("c%1").arg(cat);
        s.nameSubcategory = QStringLiteral("s%1").arg(id);
        s.image = QStringLiteral("sub_%1.png").arg(id);
        return s;
    };
    Category one;
    one.idCategoria = 1;
    one.nombre = QStringLiteral("Moda");
    one.subcategories = {sub(1, 101), sub(1, 102)};
    Category two;
    two.idCategoria = 2;
    two.nombre = QStringLiteral("Comida");
    two.subcategories = {sub(2, 201), sub(2, 202)};
    // Has neither a name nor subcategories, so the list also holds an entry with nothing but its
    // id.
    Category three;
    three.idCategoria = 3;
    return {one, two, three};
}

// toInt() gives 0 both for a missing field and for one that is not a number, so a 0 in an expected
// list may stand for either.
QVariantList fieldOf(const QVariantList &records, const QString &field)
{
    QVariantList out;
    for (const QVariant &r : records)
        out << r.toMap().value(field).toInt();
    return out;
}

} // namespace

// QtTest runs the private slots; the members and helpers above them hold the state those slots
// share. Each slot named with _data feeds its rows to the slot of the same name without that
// ending.
class TestService : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared after m_dir, and so destroyed before it: the service keeps its data in a folder
    // inside that directory.
    std::unique_ptr<SornaliaService> m_service;
    std::shared_ptr<platform::MemoryCredentialStore> m_credentials;
    // The model receives this as a bare pointer, so the layer has to live as long as the model may
    // show a dialog.
    std::unique_ptr<platform::FakeDialogLayer> m_dialogs;
    std::shared_ptr<platform::FakeAddressOpener> m_opener;
    // Taken anew from createForTests() by init() and not deleted by this class.
    SingletonSornalia *m_model = nullptr;
    // Built on m_model, which it uses for the user's address and password; cleanup() drops it
    // before init() prepares the next model.
    std::unique_ptr<SornaliaUserProfile> m_client;

    standin::HttpServer &server() { return m_service->server(); }

    // Counts alerts alone, since the layer records other kinds of dialog in the same list. init()
    // supplies a new layer, so the count begins at 0 in each test and row.
    int alerts() const
    {
        return int(std::count_if(m_dialogs->shown.cbegin(), m_dialogs->shown.cend(), [](const auto &s) {
            return s.kind == platform::FakeDialogLayer::Kind::Alert;
        }));
    }

    // Gives the service an account and the model the same address and password, so a log-in
    // matches. A test that wants a refusal changes the model's password afterwards, as token()
    // does.
    void useAccount(const QString &email, const QString &password, const QJsonObject &perfil = {})
    {
        SornaliaService::Account account;
        account.email = email;
        account.password = password;
        account.perfil = perfil;
        m_service->addAccount(account);
        m_model->user->email = email;
        m_model->user->password = password;
    }

    // Waits until the server has answered a request to the path and the client has had time to read it.
    void settleRequest(const QString &path)
    {
        // Meant for calls that take no callbacks, where the request itself is the one sign that
        // something happened. A failed QVERIFY leaves this helper only, but the test is already
        // marked as failed.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // One copy of the list supplies both iterators, so they belong to the same
                // container.
                const auto all = server().requests();
                return std::any_of(all.cbegin(), all.cend(), [&](const auto &r) { return r.path == path; });
            },
            10000));
        // Checks that nothing happened, such as no alert for an equal version, mean something only
        // once the client has read the answer.
        QTest::qWait(200);
    }

private slots:
    // Runs once, before the first test. When a check fails here QtTest runs none of the test
    // functions.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Stored files go under the temporary directory, which is removed at the end of the run.
        // This has to be set before init() opens the store.
        platform::Runtime::instance().setStorageDirectory(m_dir.filePath(QStringLiteral("storage")));
        platform::Runtime::instance().setDeviceMaker(QStringLiteral("Linux android"));
        const auto catalogue = Convert::classToObject(QStringLiteral(":/Sornalia_texts.json"));
        QVERIFY(catalogue);
        m_service = std::make_unique<SornaliaService>(m_dir.filePath(QStringLiteral("data")));
        QVERIFY(m_service->start());
        m_credentials = std::make_shared<platform::MemoryCredentialStore>();
        m_opener = std::make_shared<platform::FakeAddressOpener>();
        // From here on addresses are recorded in m_opener->opened instead of being opened on the
        // machine that runs the tests.
        platform::AddressOpener::setDefaultOpener(m_opener);
        // The reset comes before the assignment, so the catalogue is put on top of fresh values
        // and is not lost to the reset.
        DataValues::reset();
        DataValues::TEXTS = *catalogue;
    }

    // QtTest calls this before each test function and again before each data row.
    void init()
    {
        const QString root = m_service->root().toString();
        // Set again each time because tests move them: refusedConnection() changes the service
        // root and bodiesFollowTheNamespace() the XML namespace.
        QVERIFY(DataValues::setServiceRoot(root));
        QVERIFY(DataValues::setWebRoot(root));
        QVERIFY(DataValues::setXmlNamespace(m_service->xmlNamespace()));
        // The new layer must exist before the model, which is given its address on the next line.
        m_dialogs = std::make_unique<platform::FakeDialogLayer>();
        m_model = SingletonSornalia::createForTests({m_credentials, m_dialogs.get()});
        // The storage directory is shared by the whole run, so lists saved by an earlier test
        // could otherwise be read back in this one.
        m_model->cookie->clear();
        m_model->cookie->open();
        // The Login row of bodies_data() expects registrationId=-1 and dispositivo=android, the
        // same values as the two set here.
        m_model->user->id = QStringLiteral("-1");
        m_model->user->device = QStringLiteral("android");
        m_model->user->email = SornaliaService::DEMO_EMAIL;
        m_model->user->password = SornaliaService::DEMO_PASSWORD;
        m_client = std::make_unique<SornaliaUserProfile>(m_model);
        // The opener lasts for the whole run, and versionPromptButtons() compares the complete
        // list of opened addresses.
        m_opener->opened.clear();
        // oneOutcomePerFailure() leaves its fault set, which would spoil the answers of whatever
        // runs next.
        server().clearFaults();
        // bodies() expects a count of exactly one request, and settleRequest() would return too
        // early on finding an old request with the same path.
        server().clearRequests();
    }

    // Drops the client while the model and the dialog layer it works with are still there, since
    // the next init() replaces both.
    void cleanup()
    {
        m_client.reset();
        // The version belongs to the process-wide runtime, and the rows of versionPrompt() change
        // it.
        platform::Runtime::instance().setAppVersion(QStringLiteral("1.0.0"));
    }

    void cleanupTestCase()
    {
        // cleanup() does not run after this slot, so the client is dropped here too before the
        // shared settings are taken back.
        m_client.reset();
        platform::AddressOpener::setDefaultOpener(nullptr);
        DataValues::reset();
    }

    // Every body the application sends, as the service parses it: root, namespace, children in order
    // and their values. Operations of the client are sent by it; the others straight from their
    // template, as their senders fill them.
    void bodies_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("expected");

        // The expected lists have the form that childTexts() returns: name, equals sign, then the
        // text or the nil mark.
        const QString pw = kOddPassword;
        const QString e = SornaliaService::DEMO_EMAIL;
        QTest::newRow("Login") << "Login"
                               << QStringList{"correo=" + e, "contrasena=" + pw, "registrationId=-1",
                                              "dispositivo=android", "formato=nil"};
        // The name contains text shaped like a placeholder. It must arrive unchanged, which shows
        // that a value once filled in is not searched for placeholders again.
        QTest::newRow("Registro") << "Registro"
                                  << QStringList{"idCiudad=822",
                                                 "nombre=Ana %g% Ruiz",
                                                 "correo=" + e,
                                                 "contrasena=" + pw,
                                                 "genero=f",
                                                 "fechaNacimiento=1990-05-17",
                                                 "registrationId=-1",
                                                 "dispositivo=android",
                                                 "recibirAlertas=true",
                                                 "formato=json"};
        // bodies() passes eight values for these ten children; recibirAlertas and formato come
        // from the template itself. The city is passed seventh yet stands first in the body.
        QTest::newRow("RegistroFB") << "RegistroFB"
                                    << QStringList{"idCiudad=822",
                                                   "nombre=Ana",
                                                   "correo=" + e,
                                                   "genero=f",
                                                   "fechaNacimiento=1990-05-17",
                                                   "tokenFB=100200",
                                                   "registrationId=reg-1",
                                                   "dispositivo=ios",
                                                   "recibirAlertas=true",
                                                   "formato=nil"};
        // The date goes out as three separate numbers without leading zeros, so May is 5. The last
        // child is marked nil and still holds the text json.
        QTest::newRow("EditarPerfil")
            << "EditarPerfil"
            << QStringList{"correo=" + e, "token=tk1", "nombre=Ana", "idCiudad=823",    "anio=1990",
                           "mes=5",       "dia=17",    "genero=f",   "formato=nil:json"};
        QTest::newRow("CambiarContrasena")
            << "CambiarContrasena"
            << QStringList{"correo=" + e, "token=tk1", "contrasenaActual=" + pw, "contrasenaNueva=n&w",
                           "formato=nil"};
        // The kind of mail is fixed by the template, as bodies() passes just the address, the
        // token and false, which has to be written out as the word.
        QTest::newRow("EditarRecibirMail")
            << "EditarRecibirMail"
            << QStringList{"correo=" + e, "token=tk1", "tipoMail=general", "recibir=false", "formato=nil"};
        QTest::newRow("HabilitarPush")
            << "HabilitarPush"
            << QStringList{"correo=" + e, "contrasena=" + pw, "habilitar=true", "formato=nil"};
        // Several ids travel as one comma-separated text in a single element, not as repeated
        // elements.
        QTest::newRow("EditarTiendas")
            << "EditarTiendas"
            << QStringList{"correo=" + e, "contrasena=" + pw, "tiendas=1,3,6", "formato=nil"};
        QTest::newRow("EditarCategorias")
            << "EditarCategorias"
            << QStringList{"correo=" + e, "contrasena=" + pw, "categorias=2,4", "formato=nil"};
        QTest::newRow("EditarSubcategorias")
            << "EditarSubcategorias"
            << QStringList{"correo=" + e, "contrasena=" + pw, "subcategorias=201,202", "categoria=2",
                           "formato=nil"};
        // Here the token comes before the address, the reverse of EditarPerfil. childTexts() keeps
        // the order, so swapping the two fails the row.
        QTest::newRow("Favoritos") << "Favoritos"
                                   << QStringList{"token=tk1", "correo=" + e, "idPromocion=1001",
                                                  "accion=agregar", "formato=nil"};
        QTest::newRow("EliminarPromocion")
            << "EliminarPromocion"
            << QStringList{"correo=" + e, "contrasena=" + pw, "promocion=1002", "formato=nil"};
        // An empty category list still sends its element, empty and without the nil mark, so the
        // entry is "categorias=" and not "categorias=nil".
        QTest::newRow("GuardarFiltros")
            << "GuardarFiltros"
            << QStringList{"token=tk1", "correo=" + e, "tiendas=1,3", "categorias=", "formato=json"};
    }

    void bodies()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, expected);
        const QString e = SornaliaService::DEMO_EMAIL;
        const QString pw = kOddPassword;
        // Reaches the operations that the client sends itself. Whether the service accepts this
        // password is of no importance here: settle() takes either callback, and the checks look
        // at the request.
        m_model->user->password = pw;

        Outcome outcome;
        // Sends one body without the client: fills the template, posts it and reports to the same
        // Outcome. Names and values are paired by position, so the values must follow the order of
        // the placeholder list and not that of the body.
        auto direct = [&](const QString &url, const QString &tmpl, const QStringList &names,
                          const QVariantList &values) {
            const RequestBody body =
                RequestLoader::fillTemplate(tmpl, DataValues::placeholderValues(names, values));
            // A null body leaves the lambda before a loader exists. Nothing is sent then, and
            // settle() fails further down.
            QVERIFY(!body.isNull());
            // The SOAP call passes its content type as an argument of its own, the others pass it
            // in the header list. Either way the checks below demand exactly one Content-Type
            // header.
            const bool soap = url == DataValues::URL_API_SOAP;
            auto *loader =
                soap
                    ? new RequestLoader(
                          url, QStringLiteral("post"),
                          {{QStringLiteral("SOAPAction"), DataValues::URL_API_SOAP_SAVE_FILTERS}},
                          QStringLiteral("text/xml; charset=utf-8"), body, this)
                    : new RequestLoader(url, QStringLiteral("post"),
                                        {{QStringLiteral("Content-Type"), QStringLiteral("application/xml")}},
                                        QString(), body, this);
            // Both listeners are in place before load(), so no outcome can be missed.
            loader->addEventListener(RequestLoader::ON_REQUEST_COMPLETE, nullptr, outcome.onOk());
            loader->addEventListener(RequestLoader::ON_REQUEST_ERROR, nullptr, outcome.onErr());
            loader->load();
        };

        // Four operations go through the client and the rest through direct(). A name with no
        // branch here sends nothing, and the row fails when settle() runs out of time.
        if (operation == QLatin1String("Login")) {
            m_client->getToken(outcome.onOk(), outcome.onErr());
        } else if (operation == QLatin1String("Registro")) {
            direct(DataValues::URL_API_REGISTER, DataValues::REGISTER, DataValues::REGISTER_PLACEHOLDERS,
                   {822, "Ana %g% Ruiz", e, pw, "f", "1990-05-17", "-1", "android", true});
        } else if (operation == QLatin1String("RegistroFB")) {
            direct(DataValues::URL_REGISTER_FACEBOOK, DataValues::REGISTER_FACEBOOK,
                   DataValues::REGISTER_FACEBOOK_PLACEHOLDERS,
                   {"Ana", e, "f", "100200", "reg-1", "ios", 822, "1990-05-17"});
        } else if (operation == QLatin1String("EditarPerfil")) {
            direct(DataValues::URL_SAVE_PROFILE, DataValues::EDIT_PROFILE,
                   DataValues::EDIT_PROFILE_PLACEHOLDERS, {e, "tk1", "Ana", 823, 1990, 5, 17, "f"});
        } else if (operation == QLatin1String("CambiarContrasena")) {
            direct(DataValues::URL_CAMBIO_CLAVE, DataValues::NEW_CLAVE, DataValues::NEW_CLAVE_PLACEHOLDERS,
                   {e, "tk1", pw, "n&w"});
        } else if (operation == QLatin1String("EditarRecibirMail")) {
            direct(DataValues::URL_CHANGE_MAIL, DataValues::ENABLE_MAIL, DataValues::ENABLE_MAIL_PLACEHOLDERS,
                   {e, "tk1", false});
        } else if (operation == QLatin1String("HabilitarPush")) {
            direct(DataValues::URL_ENABLE_PUSH, DataValues::CHANGE_PUSH, DataValues::CHANGE_PUSH_PLACEHOLDERS,
                   {e, pw, true});
        } else if (operation == QLatin1String("EditarTiendas")) {
            m_client->saveBrandsFilters(QStringLiteral("1,3,6"), outcome.onOk(), outcome.onErr());
        } else if (operation == QLatin1String("EditarCategorias")) {
            m_client->saveCategoriesFilters(QStringLiteral("2,4"), outcome.onOk(), outcome.onErr());
        } else if (operation == QLatin1String("EditarSubcategorias")) {
            direct(DataValues::URL_EDIT_SUBCATEGORIES_SERVICE, DataValues::SAVE_SUBCATEGORIES_FILTER,
                   DataValues::SAVE_SUBCATEGORIES_FILTER_PLACEHOLDERS, {e, pw, "201,202", 2});
        } else if (operation == QLatin1String("Favoritos")) {
            direct(DataValues::URL_SAVE_FAVORITES, DataValues::SAVE_FAVORITES,
                   DataValues::SAVE_FAVORITES_PLACEHOLDERS, {"tk1", e, 1001, "agregar"});
        } else if (operation == QLatin1String("EliminarPromocion")) {
            // deletePromotion() takes no id; it reads the selected promotion from the model, and
            // the expected promocion=1002 comes from there.
            m_model->selectedPromotion = QSharedPointer<Promotion>::create();
            m_model->selectedPromotion->idPromocion = 1002;
            m_client->deletePromotion(outcome.onOk(), outcome.onErr());
        } else if (operation == QLatin1String("GuardarFiltros")) {
            direct(DataValues::URL_API_SOAP, DataValues::SAVE_FILTERS, DataValues::SAVE_FILTERS_PLACEHOLDERS,
                   {"tk1", e, "1,3", ""});
        }
        QVERIFY(outcome.settle());
        // One operation means one request: no log-in ahead of it and no repeat after an error.
        QCOMPARE(server().requestCount(), 1);
        const standin::HttpRequest request = server().lastRequest();
        const QString ns = m_service->xmlNamespace();

        QDomDocument document;
        // The second argument turns on namespace handling, which localName() and namespaceURI()
        // below depend on.
        QVERIFY(document.setContent(request.body, true));
        QDomElement root = document.documentElement();
        // The envelope must consist of an empty Header followed by a Body. Then root moves on to
        // the element inside the Body, so the checks after the branch serve both kinds of request.
        if (operation == QLatin1String("GuardarFiltros")) {
            QCOMPARE(request.path, QStringLiteral("/Servicios.svc/SOAP"));
            QCOMPARE(request.headerValues("Content-Type"), QList<QByteArray>{"text/xml; charset=utf-8"});
            QCOMPARE(request.headerValues("SOAPAction"), QList<QByteArray>{m_service->soapAction().toUtf8()});
            QCOMPARE(root.localName(), QStringLiteral("Envelope"));
            QCOMPARE(root.namespaceURI(), SornaliaService::SOAP_NAMESPACE);
            QCOMPARE(root.firstChildElement().localName(), QStringLiteral("Header"));
            QVERIFY(!root.firstChildElement().hasChildNodes());
            QCOMPARE(root.lastChildElement().localName(), QStringLiteral("Body"));
            QCOMPARE(root.lastChildElement().namespaceURI(), SornaliaService::SOAP_NAMESPACE);
            QCOMPARE(root.childNodes().size(), 2);
            root = root.lastChildElement().firstChildElement();
        } else {
            // The operation name is both the end of the path and the name of the root element;
            // Login, for example, goes to /Servicios.svc/json/Login.
            QCOMPARE(request.path, QStringLiteral("/Servicios.svc/json/") + operation);
            QCOMPARE(request.headerValues("Content-Type"), QList<QByteArray>{"application/xml"});
            QVERIFY(!request.hasHeader("SOAPAction"));
        }
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(root.localName(), operation);
        QCOMPARE(root.namespaceURI(), ns);
        QCOMPARE(childTexts(root, ns), expected);
    }

    // The bodies follow the namespace setting.
    void bodiesFollowTheNamespace()
    {
        // Contains an ampersand, which needs escaping, and the characters @ and *, which are used
        // as placeholders below. Were the namespace searched for placeholders, its ending "%41@*"
        // would become "%41xy".
        const QString other = QStringLiteral("https://other.example/ns?a=1&b=%41@*");
        QVERIFY(DataValues::setXmlNamespace(other));
        // The templates are read after the setting changed. Two of them have the operation as
        // root, and the third wraps it in an envelope.
        for (const QString &tmpl : {DataValues::LOGIN2, DataValues::EDIT_PROFILE, DataValues::SAVE_FILTERS}) {
            QDomDocument document;
            QVERIFY(document.setContent(
                RequestLoader::fillTemplateText(tmpl, {{"@", "x"}, {"*", "y"}, {"%@%", "z"}}), true));
            const QDomElement root = document.documentElement();
            // Within an envelope the last child is the Body, and its first child is the operation.
            const QDomElement operation = root.localName() == QLatin1String("Envelope")
                                              ? root.lastChildElement().firstChildElement()
                                              : root;
            QCOMPARE(operation.namespaceURI(), other);
        }
    }

    void token_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted, odd password") << kOddPassword << true;
        QTest::newRow("refused") << QStringLiteral("wrong") << false;
    }

    // The service reads the password as typed; its token comes back in capitals and is kept in
    // lower case; a refused log-in carries the service's message.
    void token()
    {
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        // The account has the odd password in both rows. The next line changes only what the
        // client sends, so "wrong" is refused.
        useAccount(QStringLiteral("odd@sornalia.example"), kOddPassword);
        m_model->user->password = password;
        Outcome outcome;
        m_client->getToken(outcome.onOk(), outcome.onErr());
        QVERIFY(outcome.settle());
        QCOMPARE(outcome.ok, accepted ? 1 : 0);
        QCOMPARE(outcome.err, accepted ? 0 : 1);
        // The same member carries the token after an accepted log-in and the explanation after a
        // refused one, so it must be filled in both cases.
        const QString message = outcome.json.toObject().value(QStringLiteral("Message")).toString();
        QVERIFY(!message.isEmpty());
        if (accepted) {
            // Makes sure that the token does contain capitals; without them the next comparison
            // would hold even if nothing were converted.
            QVERIFY(message != message.toLower());
            QCOMPARE(m_client->token, message.toLower());
        } else {
            QVERIFY(m_client->token.isEmpty());
        }
        // A refusal is left to the caller's error callback, and the client shows no alert of its
        // own.
        QCOMPARE(alerts(), 0);
    }

    // The log-in sends the password as typed: spaces alone stay spaces, a carriage return stays one.
    void passwordGoesOutAsTyped_data()
    {
        QTest::addColumn<QString>("password");
        // A reader or writer that drops text made only of white space would turn this password
        // into an empty one.
        QTest::newRow("spaces") << QStringLiteral("   ");
        // XML parsers turn a bare carriage return, or one followed by a line feed, into a line
        // feed. Written as plain characters, this password would come back as "a\nb\n".
        QTest::newRow("carriage return") << QStringLiteral("a\rb\r\n");
    }
    void passwordGoesOutAsTyped()
    {
        QFETCH(QString, password);
        m_model->user->password = password;
        Outcome outcome;
        m_client->getToken(outcome.onOk(), outcome.onErr());
        QVERIFY(outcome.settle());
        // The request is what counts here, as the demo account need not accept these passwords.
        QCOMPARE(testsupport::field(server().lastRequest().body, QStringLiteral("contrasena")), password);
    }

    // A new call replaces the callbacks: an earlier call's answer reaches the later pair.
    void tokenCallbacksReplaced()
    {
        Outcome first;
        Outcome second;
        // No events are handled between the two calls, so the callbacks are replaced before the
        // first answer can be delivered.
        m_client->getToken(first.onOk(), first.onErr());
        m_client->getToken(second.onOk(), second.onErr());
        // Waits for the second success, since settle() could return with only one of the two
        // answers in.
        QVERIFY(QTest::qWaitFor([&] { return second.ok == 2; }, 10000));
        QCOMPARE(first.ok + first.err, 0);
    }

    void refusedConnection()
    {
        // Listening without a port number makes the system pick a free one. After close() nobody
        // listens there, so a connection is refused. The number is read first because serverPort()
        // gives 0 on a closed server.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        QVERIFY(DataValues::setServiceRoot(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
        Outcome outcome;
        m_client->getToken(outcome.onOk(), outcome.onErr());
        QVERIFY(outcome.settle());
        QCOMPARE(outcome.err, 1);
        QCOMPARE(outcome.ok, 0);
        QCOMPARE(alerts(), 0);
    }

    // A reply the client cannot read ends an operation once: one error callback, and one proxy alert
    // where the operation shows it.
    void oneOutcomePerFailure_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("alert");
        const struct
        {
            const char *name;
            bool alertsOnProxy;
        } operations[] = {{"getToken", true},
                          {"deletePromotion", true},
                          {"saveBrandsFilters", false},
                          {"loadPromotion", false}};
        // Four operations with three faults make twelve rows. An alert is expected in two of them,
        // the proxy pages of getToken and deletePromotion. The fault travels as an int and is
        // turned back into a Fault by the test.
        for (const auto &op : operations) {
            QTest::addRow("%s proxy page", op.name) << op.name << int(Fault::ProxyPage) << op.alertsOnProxy;
            QTest::addRow("%s malformed", op.name) << op.name << int(Fault::MalformedJson) << false;
            QTest::addRow("%s server error", op.name) << op.name << int(Fault::ServerError) << false;
        }
    }

    void oneOutcomePerFailure()
    {
        QFETCH(QString, operation);
        QFETCH(int, fault);
        QFETCH(bool, alert);
        server().setFault(Fault(fault));
        // deletePromotion() needs a selection: without one it reports an error and sends nothing,
        // and the fault would never be met. The other operations do not depend on it.
        m_model->selectedPromotion = QSharedPointer<Promotion>::create();
        m_model->selectedPromotion->idPromocion = 1001;
        Outcome outcome;
        if (operation == QLatin1String("getToken"))
            m_client->getToken(outcome.onOk(), outcome.onErr());
        else if (operation == QLatin1String("deletePromotion"))
            m_client->deletePromotion(outcome.onOk(), outcome.onErr());
        else if (operation == QLatin1String("saveBrandsFilters"))
            m_client->saveBrandsFilters(QStringLiteral("1"), outcome.onOk(), outcome.onErr());
        else
            m_client->loadPromotion(1001, outcome.onOk(), outcome.onErr());
        QVERIFY(outcome.settle());
        // settle() has waited a little past the first callback, so 1 here also rules out a second
        // report of the same failure.
        QCOMPARE(outcome.err, 1);
        QCOMPARE(outcome.ok, 0);
        QCOMPARE(alerts(), alert ? 1 : 0);
        if (alert) {
            QCOMPARE(m_dialogs->lastAlert().title, text("alerts", "warning"));
            QCOMPARE(m_dialogs->lastAlert().message, text("alerts", "proxy"));
        }
    }

    void deletePromotion()
    {
        // Without a selected promotion: the error callback on a later turn, and nothing sent.
        Outcome none;
        m_client->deletePromotion(none.onOk(), none.onErr());
        // The callback must not run inside the call itself, so a caller can finish its own work
        // before hearing of the error.
        QCOMPARE(none.err, 0);
        QVERIFY(none.settle());
        QCOMPARE(none.err, 1);
        QCOMPARE(none.ok, 0);
        // No request was made, so there is no loader the event could name as its target.
        QVERIFY(!none.lastHadTarget);
        QCOMPARE(server().requestCount(), 0);

        m_model->selectedPromotion = QSharedPointer<Promotion>::create();
        m_model->selectedPromotion->idPromocion = 1003;
        Outcome hidden;
        m_client->deletePromotion(hidden.onOk(), hidden.onErr());
        QVERIFY(hidden.settle());
        QCOMPARE(hidden.ok, 1);
        // The list must hold 1003 and nothing else, so a test that runs earlier must not hide a
        // promotion for the demo account.
        QCOMPARE(m_service->account(SornaliaService::DEMO_EMAIL)->perfil.value("Eliminadas").toArray(),
                 QJsonArray{1003});

        // The service refuses a wrong password with the status "false".
        m_model->user->password = QStringLiteral("wrong");
        Outcome refused;
        m_client->deletePromotion(refused.onOk(), refused.onErr());
        QVERIFY(refused.settle());
        QCOMPARE(refused.err, 1);
        QCOMPARE(refused.ok, 0);
    }

    void loadPromotion()
    {
        Outcome outcome;
        m_client->loadPromotion(1001, outcome.onOk(), outcome.onErr());
        QVERIFY(outcome.settle());
        QCOMPARE(outcome.ok, 1);
        const QJsonObject promo = outcome.json.toObject();
        // The id and the name belong to the service's own data and have to change together with
        // it.
        QCOMPARE(promo.value("Id").toInt(), 1001);
        QCOMPARE(promo.value("Nombre").toString(), QStringLiteral("2x1 en blusas"));
        // fromString() gives an invalid date unless the text fits the pattern; a date with a T
        // between day and time would fail.
        QVERIFY(
            QDateTime::fromString(promo.value("FechaTermino").toString(), "yyyy-MM-dd HH:mm:ss").isValid());
    }

    void placeIds_data()
    {
        QTest::addColumn<QJsonValue>("ciudad");
        QTest::addColumn<QJsonValue>("estado");
        QTest::addColumn<QJsonValue>("pais");
        QTest::addColumn<int>("city");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("country");
        // Stands for a member that the profile lacks; placeIds() removes it instead of storing a
        // value.
        const QJsonValue missing(QJsonValue::Undefined);
        // Zero counts as not chosen and gives city 822, state 16 and country 1.
        QTest::newRow("zeros") << QJsonValue(0) << QJsonValue(0) << QJsonValue(0) << 822 << 16 << 1;
        QTest::newRow("state 5") << QJsonValue(0) << QJsonValue(5) << QJsonValue(0) << 822 << 5 << 1;
        // Numbers may come as text. An empty text and "0" are treated like the number zero, so the
        // state becomes 16 again.
        QTest::newRow("texts") << QJsonValue("823") << QJsonValue("") << QJsonValue("0") << 823 << 16 << 1;
        // A missing state gives 0 and not 16, unlike a state of zero, while the city and the
        // country take the same values as before.
        QTest::newRow("missing") << missing << missing << missing << 822 << 0 << 1;
        QTest::newRow("not numbers") << QJsonValue("x") << QJsonValue("y") << QJsonValue(2) << 822 << 0 << 2;
        // 1e300 and 2147483648, one more than a 32-bit int can hold, are not cut down to fit, and
        // 7.5 is not rounded. All three end like values that are not numbers.
        QTest::newRow("out of range, fraction")
            << QJsonValue(1e300) << QJsonValue(7.5) << QJsonValue(2147483648.0) << 822 << 0 << 1;
    }

    void placeIds()
    {
        QFETCH(QJsonValue, ciudad);
        QFETCH(QJsonValue, estado);
        QFETCH(QJsonValue, pais);
        QFETCH(int, city);
        QFETCH(int, state);
        QFETCH(int, country);
        useAccount(QStringLiteral("place@sornalia.example"), QStringLiteral("pw"));
        // A reference into the service's own account, so the changes below are what the next
        // answer contains.
        QJsonObject &perfil = m_service->account(QStringLiteral("place@sornalia.example"))->perfil;
        const QPair<QString, QJsonValue> members[] = {{"Ciudad", ciudad}, {"Estado", estado}, {"Pais", pais}};
        for (const auto &[name, value] : members) {
            if (value.isUndefined())
                perfil.remove(name);
            else
                perfil.insert(name, value);
        }
        Outcome outcome;
        m_client->getProfile(outcome.onOk(), outcome.onErr());
        QVERIFY(outcome.settle());
        QCOMPARE(outcome.ok, 1);
        // The client keeps the answer as received, while the three checks after this one look at
        // the ids the model derived from it.
        QCOMPARE(m_client->userProfile.value("Nombre"), perfil.value("Nombre"));
        QCOMPARE(m_model->user->city(), city);
        QCOMPARE(m_model->user->state, state);
        QCOMPARE(m_model->user->country(), country);
    }

    // The profile's lists reach the store: stores as records with their id, the given categories that
    // the profile names (unknown ones left out, with their subcategories), favourites and hidden
    // promotions as whole numbers.
    void profileIntoStore()
    {
        // Mixes numbers, numbers as text and unreadable text, and names ids that givenCategories()
        // does not have.
        useAccount(QStringLiteral("lists@sornalia.example"), QStringLiteral("pw"),
                   {{"Tiendas", QJsonArray{3, "7", "x"}},
                    {"Categorias", QJsonArray{2, 99, 1}},
                    {"Subcategorias", QJsonArray{101, 201, 9901, 999}},
                    {"Favoritas", QJsonArray{"12", "abc"}},
                    {"Eliminadas", QJsonArray{1001}}});
        SharedObjectManager &store = *m_model->cookie;

        Outcome outcome;
        m_client->updateProfile(City(), givenCategories(), outcome.onOk(), outcome.onErr());
        QVERIFY(outcome.settle());
        QCOMPARE(outcome.ok, 1);
        const QVariantList brands = store.getValueObject("userBrands").toList();
        // "7" becomes 7, and the unreadable "x" stays in the list as a record with id 0 instead of
        // being left out.
        QCOMPARE(fieldOf(brands, "idMarca"), (QVariantList{3, 7, 0}));
        // The profile names stores by id alone, so the record has no name to give.
        QCOMPARE(brands.first().toMap().value("nombre").toString(), QString());
        const QVariantList categories = store.getValueObject("userCategories").toList();
        // The order is that of the profile, 2 before 1, and not that of the given list.
        QCOMPARE(fieldOf(categories, "idCategoria"), (QVariantList{2, 1}));
        // Category 2 was given with 201 and 202, but the profile chose only 201, so the stored
        // category holds that one.
        QCOMPARE(fieldOf(categories.first().toMap().value("subcategories").toList(), "idSubcategory"),
                 QVariantList{201});
        const QVariantList subcategories = store.getValueObject("userSubcategories").toList();
        // The profile lists 101 before 201, yet 201 comes first here: the list goes category by
        // category, and category 2 leads. 9901 and 999 match no given subcategory and drop out.
        QCOMPARE(fieldOf(subcategories, "idSubcategory"), (QVariantList{201, 101}));
        QCOMPARE(subcategories.last().toMap().value("nameSubcategory").toString(), QStringLiteral("s101"));
        // As with the stores, "12" is read as a number and "abc" is kept as 0.
        QCOMPARE(store.getValueObject("Favorites").toList(), (QVariantList{12, 0}));
        QCOMPARE(store.getValueObject("DeletedPromotions").toList(), QVariantList{1001});

        // reloadFilters rewrites the filters only; a failed log-in writes nothing.
        m_service->account(QStringLiteral("lists@sornalia.example"))
            ->perfil.insert("Favoritas", QJsonArray{5});
        // The service now has store 4 and favourite 5, so the store will show which of the two
        // lists was rewritten.
        m_service->account(QStringLiteral("lists@sornalia.example"))->perfil.insert("Tiendas", QJsonArray{4});
        Outcome reload;
        m_client->reloadFilters(givenCategories(), reload.onOk(), reload.onErr());
        QVERIFY(reload.settle());
        QCOMPARE(reload.ok, 1);
        QCOMPARE(fieldOf(store.getValueObject("userBrands").toList(), "idMarca"), QVariantList{4});
        // Still the old favourites, although the service has 5 by now.
        QCOMPARE(store.getValueObject("Favorites").toList(), (QVariantList{12, 0}));

        m_model->user->password = QStringLiteral("wrong");
        Outcome refused;
        m_client->updateProfile(City(), givenCategories(), refused.onOk(), refused.onErr());
        QVERIFY(refused.settle());
        QCOMPARE(refused.err, 1);
        // The stores of the earlier reload are still there, so the failed log-in has not emptied
        // the list.
        QCOMPARE(fieldOf(store.getValueObject("userBrands").toList(), "idMarca"), QVariantList{4});
    }

    void versionPrompt_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("app");
        QTest::addColumn<bool>("prompt");
        // The columns are the version the service announces, the version of the application and
        // whether an alert is expected.
        QTest::newRow("newer patch") << "1.2.4"
                                     << "1.2.3" << true;
        QTest::newRow("equal") << "1.2.3"
                               << "1.2.3" << false;
        QTest::newRow("older") << "1.2.2"
                               << "1.2.3" << false;
        // The parts are compared as numbers. Compared as text, "1.10.0" would sort before "1.9.5"
        // and the prompt would be missed.
        QTest::newRow("two-digit minor") << "1.10.0"
                                         << "1.9.5" << true;
        // Fewer parts do not make a version newer, so "1.2" against "1.2.0" stays silent.
        QTest::newRow("shorter but equal") << "1.2"
                                           << "1.2.0" << false;
        // An announcement that cannot be read as a version must not disturb the user.
        QTest::newRow("not a version") << "abc"
                                       << "1.0.0" << false;
    }

    void versionPrompt()
    {
        // Within this function the fetched text hides the server() helper of the class.
        QFETCH(QString, server);
        QFETCH(QString, app);
        QFETCH(bool, prompt);
        platform::Runtime::instance().setAppVersion(app);
        m_service->setMobileFile("version.json", QJsonDocument(QJsonObject{{"version", server}}).toJson());
        m_client->testVersion();
        // testVersion() takes no callbacks, so the request is awaited by its path. The rows that
        // expect no alert rely on the pause at the end of that wait.
        settleRequest(QStringLiteral("/mobile/version.json"));
        QCOMPARE(alerts(), prompt ? 1 : 0);
        if (prompt) {
            const auto shown = m_dialogs->lastAlert();
            QCOMPARE(shown.title, text("alerts", "warning"));
            QCOMPARE(shown.message, text("alerts", "newVersion"));
            // The order matters, because an answer names a button by its index: 0 accepts and 1
            // cancels, as versionPromptButtons() uses them.
            QCOMPARE(shown.buttons, (QStringList{text("alerts", "ok"), text("alerts", "cancel")}));
        }
    }

    void versionPromptButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("first") << 0 << true;
        QTest::newRow("second") << 1 << false;
    }

    void versionPromptButtons()
    {
        QFETCH(int, button);
        QFETCH(bool, opens);
        platform::Runtime::instance().setAppVersion(QStringLiteral("1.0.0"));
        m_service->setMobileFile("version.json", "{\"version\":\"2.0.0\"}");
        m_client->testVersion();
        // The alert itself is awaited and not just the request, because its id is needed to answer
        // it.
        QVERIFY(QTest::qWaitFor([&] { return alerts() == 1; }, 10000));
        m_dialogs->answer(m_dialogs->lastAlert().id, button);
        // Leaves time for an address to be opened, and in the row for the second button for one
        // opened by mistake to show.
        QTest::qWait(100);
        // Compares the whole list, so the first button must open the address once and the second
        // must open none.
        QCOMPARE(m_opener->opened, opens ? QList<QUrl>{QUrl(DataValues::URL_GOOGLE_PLAY)} : QList<QUrl>{});
    }

    void shareImages_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("fbTaken");
        QTest::addColumn<bool>("twTaken");
        QTest::newRow("both https")
            << QByteArray("{\"fb\":\"https://cdn.example/fb.png\",\"tw\":\"https://cdn.example/tw.png\"}")
            << true << true;
        // The two addresses are judged separately: a script address is not taken, while the good
        // one beside it still is.
        QTest::newRow("script address")
            << QByteArray("{\"fb\":\"javascript:alert(1)\",\"tw\":\"https://cdn.example/tw.png\"}") << false
            << true;
        // With no file to read, both addresses must stay as they were.
        QTest::newRow("missing file") << QByteArray() << false << false;
    }

    void shareImages()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, fbTaken);
        QFETCH(bool, twTaken);
        // Read before the call, which may overwrite both. init() does not set these shared values
        // again, so here "default" means whatever held just before this row.
        const QString fbDefault = DataValues::IMAGES_FB_SHARE;
        const QString twDefault = DataValues::IMAGES_TW_SHARE;
        m_service->setMobileFile("sm.json", file);
        m_client->loadSocialMediaPaths();
        settleRequest(QStringLiteral("/mobile/sm.json"));
        QCOMPARE(DataValues::IMAGES_FB_SHARE,
                 fbTaken ? QStringLiteral("https://cdn.example/fb.png") : fbDefault);
        QCOMPARE(DataValues::IMAGES_TW_SHARE,
                 twTaken ? QStringLiteral("https://cdn.example/tw.png") : twDefault);
    }
};

// Supplies the application object whose event loop the sockets, the timers and the waits in these
// tests run on.
QTEST_MAIN(TestService)
#include "test_service.moc"

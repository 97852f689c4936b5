// The home screen's browsing views in a real OpenGL window under Xvfb, with pictures drawn by the
// demo service: a screenshot for a person to look at (build/test-output/browsing_gallery.png),
// and checks that the effects the software renderer cannot draw (frosted glass, rounded clips,
// the rank gradient) leave the pictures where they belong.
#include "core/config/app_config.h"
#include "data/services/image_loader_service.h"
#include "demo_service_process.h"
#include "platform/plugin_registry.h"
#include "presentation/navigation/find_item.h"
#include "startup/qml_engine_setup.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kavex;
using kavex::test::DemoServiceProcess;

namespace {

QString describe(const QColor &c) {
    return c.name();
}

// Every KavexNetworkImage under `root` that has not finished loading.
int picturesStillLoading(QQuickItem *root) {
    int loading = 0;
    const auto items = root->findChildren<QQuickItem *>();
    for (QQuickItem *item : items) {
        const QVariant isLoading = item->property("isLoading");
        if (isLoading.isValid() && item->property("shownKey").isValid() && isLoading.toBool())
            ++loading;
    }
    return loading;
}

} // namespace

class TestBrowsingGallery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);

        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        m_serviceUrl = m_service.url();
        ImageLoaderService::instance().configure(&m_network, m_cacheRoot.path());
    }

    void cleanupTestCase() { m_service.stop(); }

    void galleryScreenshot() {
        QQuickView view;
        PluginRegistry registry(loadAppConfig(QString(), QProcessEnvironment()), {});
        registry.setAssetsDirectory(QStringLiteral(KAVEX_BIN_DIR "/assets"));
        setUpQmlEngine(*view.engine(), registry);
        view.setInitialProperties({{QStringLiteral("serviceUrl"), m_serviceUrl}});
        view.setSource(QUrl::fromLocalFile(
            QStringLiteral(KAVEX_SOURCE_DIR "/tests/e2e/gallery/BrowsingGallery.qml")));
        for (const QQmlError &error : view.errors())
            qWarning().noquote() << error.toString();
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QQuickItem *root = view.rootObject();

        // One card hovered by the pointer (its shelf shows its arrows), one focused.
        QVariant hover;
        QVERIFY(QMetaObject::invokeMethod(root, "hoverPoint", Q_RETURN_ARG(QVariant, hover)));
        QTest::mouseMove(&view, hover.toPointF().toPoint());
        auto *focused = root->findChild<QQuickItem *>(QStringLiteral("galleryFocusedResume"));
        QVERIFY(focused);
        focused->forceActiveFocus();
        // A focused card lifts only while the keys are in use; a key no card acts on says so.
        QTest::keyClick(&view, Qt::Key_F13);
        QTRY_VERIFY(focused->property("_isHovered").toBool());

        QTRY_COMPARE_WITH_TIMEOUT(picturesStillLoading(root), 0, 20000);
        QTest::qWait(600); // cross-fades and hover animations settle

        const QImage shot = view.grabWindow();
        QVERIFY(shot.save(QStringLiteral(KAVEX_TEST_OUTPUT_DIR "/browsing_gallery.png")));
        QCOMPARE(shot.size(), view.size());

        // The rounded clip clears a card's corner: the page shows there, not the poster.
        auto *billboard = root->findChild<QQuickItem *>(QStringLiteral("galleryBillboard"));
        QVERIFY(billboard);
        QQuickItem *large = findItem(root, QStringLiteral("galleryLargeCard"));
        QVERIFY(large);
        const QColor corner = shot.pixelColor(large->mapToScene({1, 1}).toPoint());
        QVERIFY2(corner.lightness() < 40, qPrintable(describe(corner)));

        // The billboard's picture shows at its top right, where no shade darkens it.
        const QPoint topRight = billboard->mapToScene({billboard->width() - 40, 40}).toPoint();
        QVERIFY2(shot.pixelColor(topRight).lightness() > 20,
                 qPrintable(describe(shot.pixelColor(topRight))));
    }

private:
    DemoServiceProcess m_service;
    QString m_serviceUrl;
    QNetworkAccessManager m_network;
    QTemporaryDir m_cacheRoot;
};

QTEST_MAIN(TestBrowsingGallery)

#include "tst_browsing_gallery.moc"

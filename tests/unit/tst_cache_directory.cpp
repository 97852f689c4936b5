/*
 * Checks that `privateDirectory` hands back a directory only its owner can enter, and refuses one
 * that could belong to somebody else. Each test works on the real file system inside a fresh
 * temporary parent, then reads the mode back with `stat` or looks for the reason in `problem`.
 */
#include "platform/cache_directory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace kavex;

class TestCacheDirectory : public QObject {
    Q_OBJECT

private slots:
    void createdPrivate() {
        QTemporaryDir parent;
        // "cache" does not exist yet, so the call has to create both levels.
        const auto dir = privateDirectory(parent.filePath("cache"), "kavex_img_cache");
        QVERIFY(dir);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(*dir).constData(), &info), 0);
        // `st_mode` also carries the file type bits; the mask leaves the permissions alone to
        // compare.
        QCOMPARE(info.st_mode & 0777, 0700u);
    }

    void existingDirectoryIsTightened() {
        QTemporaryDir parent;
        const QString path = parent.filePath("kavex_img_cache");
        QVERIFY(QDir().mkdir(path));
        ::chmod(QFile::encodeName(path).constData(), 0777);
        QVERIFY(privateDirectory(parent.path(), "kavex_img_cache"));
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        QCOMPARE(info.st_mode & 0777, 0700u);
    }

    void symlinkIsRefused() {
        QTemporaryDir parent;
        QTemporaryDir elsewhere;
        // The link leads to a real directory, so a check that followed it would find nothing odd.
        QVERIFY(QFile::link(elsewhere.path(), parent.filePath("kavex_img_cache")));
        QString problem;
        QVERIFY(!privateDirectory(parent.path(), "kavex_img_cache", &problem));
        QVERIFY(problem.contains("symbolic link"));
    }

    void someoneElsesDirectoryIsRefused() {
        // Only root may give a directory away with `chown`.
        if (::geteuid() != 0)
            QSKIP("needs to hand a directory to another user");
        QTemporaryDir parent;
        const QString path = parent.filePath("kavex_img_cache");
        QVERIFY(QDir().mkdir(path));
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        QString problem;
        QVERIFY(!privateDirectory(parent.path(), "kavex_img_cache", &problem));
        QVERIFY(problem.contains("another user"));
    }
};

QTEST_GUILESS_MAIN(TestCacheDirectory)
#include "tst_cache_directory.moc"

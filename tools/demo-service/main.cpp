// kavex-demo-service: a local stand-in for the streaming service, for running and testing the
// client without the internet.

#include "demo_service.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

using kavex::demo::DemoService;
using kavex::demo::ServiceOptions;

namespace {

// Returns the exit status instead of exiting, so main can write "return fail(...)" and leave with
// status 2 while its locals are still destroyed in the usual way.
int fail(const QString &message) {
    std::fprintf(stderr, "kavex-demo-service: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    // SIGINT and SIGTERM are blocked in every thread and taken by one waiting thread, which
    // stops the server; the main thread then returns normally.
    sigset_t stopSignals;
    // The mask has to be set before anything starts a thread, because a new thread inherits the
    // mask of the thread that creates it. A thread started earlier would still take SIGINT with
    // its default action and end the process.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed raises SIGPIPE, which ends the process by
    // default. Ignored, it becomes an ordinary write error.
    std::signal(SIGPIPE, SIG_IGN);

    // Pictures are drawn with QPainter, which needs a GUI application but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come after the platform is set, since the variable is read during construction, and
    // before applicationDirPath() below, which needs an application object.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kavex-demo-service"));

    ServiceOptions options;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("KAVEX demo service on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(
        QStringLiteral("port"), QStringLiteral("Port to listen on; 0 or none picks a free one."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption mediaOption(
        QStringLiteral("media-dir"),
        QStringLiteral("Folder of the demo clips (default: ../demo-media beside the program)."),
        QStringLiteral("DIR"));
    const QCommandLineOption stateOption(
        QStringLiteral("state"), QStringLiteral("File the state is loaded from and saved to."),
        QStringLiteral("FILE"));
    const QCommandLineOption delayOption(
        QStringLiteral("auth-delay"),
        QStringLiteral("Confirm device codes and QR sessions by themselves after this long."),
        QStringLiteral("SECONDS"));
    const QCommandLineOption accessOption(
        QStringLiteral("access-value"),
        QStringLiteral("Value every /api request must carry in X-API-Token."), QStringLiteral("V"),
        options.accessValue);
    const QCommandLineOption lifetimeOption(
        QStringLiteral("code-lifetime"),
        QStringLiteral("Lifetime of device codes and QR sessions (default 900)."),
        QStringLiteral("SECONDS"), QString::number(options.codeLifetimeSeconds));
    parser.addOptions(
        {portOption, mediaOption, stateOption, delayOption, accessOption, lifetimeOption});
    parser.process(app);

    bool ok = false;
    // The option defaults to "0", so a missing --port passes the same check as a typed one. Text
    // that is not a number fails through ok, and 65536 fails the range test.
    options.port = parser.value(portOption).toInt(&ok);
    if (!ok || options.port < 0 || options.port > 65535)
        return fail(QStringLiteral("--port must be a number from 0 to 65535"));
    options.mediaDir = parser.isSet(mediaOption)
                           ? parser.value(mediaOption)
                           : QDir(QCoreApplication::applicationDirPath())
                                 .absoluteFilePath(QStringLiteral("../demo-media"));
    // Removes the "..": a program in /opt/demo/bin gets /opt/demo/demo-media. A relative
    // --media-dir stays relative to the working directory.
    options.mediaDir = QDir::cleanPath(options.mediaDir);
    options.statePath = parser.value(stateOption);
    // Read only when given, so the built-in -1, which means waiting for a confirmation, survives.
    // It cannot be typed: a negative value is refused, while 0 is accepted.
    if (parser.isSet(delayOption)) {
        options.authDelaySeconds = parser.value(delayOption).toDouble(&ok);
        if (!ok || options.authDelaySeconds < 0)
            return fail(QStringLiteral("--auth-delay must be a number of seconds"));
    }
    options.accessValue = parser.value(accessOption);
    // Checked before the service is built, because the /token route compares the request header
    // with this value.
    if (options.accessValue.isEmpty())
        return fail(QStringLiteral("--access-value must not be empty"));
    options.codeLifetimeSeconds = parser.value(lifetimeOption).toInt(&ok);
    if (!ok || options.codeLifetimeSeconds < 1)
        return fail(QStringLiteral("--code-lifetime must be a positive number of seconds"));

    DemoService service(options);
    QString error;
    // A state file that cannot be read ends the program before a port is taken.
    if (!service.loadState(&error))
        return fail(QStringLiteral("cannot read %1: %2").arg(options.statePath, error));
    // Binding is separate from run() so that the real port is known before it is announced, which
    // matters when port 0 was asked for.
    const int port = service.bind();
    if (port <= 0)
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(options.port));

    std::printf("KAVEX demo service listening on http://127.0.0.1:%d\n", port);
    std::printf("demo access token: %s\n", qPrintable(options.demoToken));
    // Output to a pipe is buffered in full, so without the flush a program waiting for the port
    // line might not see it while the server runs.
    std::fflush(stdout);
    std::fprintf(stderr, "media folder: %s\n", qPrintable(options.mediaDir));

    // sigwait takes the blocked signal as a plain return value, so stop() runs in a normal thread
    // and not inside a signal handler. The set is copied into the thread, the service is
    // referenced.
    std::thread([&service, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        service.stop();
    }).detach();

    // Blocks until the waiting thread calls stop().
    service.run();
    return 0;
}

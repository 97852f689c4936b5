// Qt and QCoro headers that most of the library includes, compiled once per build: parsing them
// again for every file was most of a clean build's time. The QML engine's headers are here for the
// C++ that the QML compiler generates from every view (half of the library's compile time).
#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QJSEngine>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlprivate.h>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

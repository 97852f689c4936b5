// Headers every test program includes, compiled once for all of them (see src/app/precompiled.h).
#pragma once

#include "precompiled.h"

#include <QSignalSpy>
#include <QTest>

#pragma once

#include <QCoroTask>

namespace kavex {

/// Readies the viewer profile of a signed-in account: loads the account's profiles, which makes
/// the remembered one (else the first) active and tells the listeners, then syncs that profile's
/// history and watchlist from the service. Resumes once both syncs have ended, so that what is
/// saved afterwards goes under the profile's keys and reaches the service.
///
/// Run at start for an account already signed in and after every sign-in, before the opener of
/// the sign-in page goes on. Touches only the process-wide stores.
QCoro::Task<void> startProfileSession();

} // namespace kavex

#pragma once

#include <QString>

class Promotions;

namespace testsupport {

class ScreenFixture;

// An empty screen under this name unless one is registered already, for screens a test only pushes.
void registerStandIn(const QString &name);

// The window's screens over the sample database for the list tests: a fresh user, logos and
// banners from an address that fails at once instead of waiting on a name look-up, and delayed calls
// run at once. False when the web root was refused.
bool openListScreens(ScreenFixture &fx);

// The section pushed on the fixture's navigator (opened if need be), once its first answer is
// shown; null when it did not come.
Promotions *openSection(ScreenFixture &fx, const QString &name);

} // namespace testsupport

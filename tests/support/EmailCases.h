#pragma once

// Addresses and whether the forms' one e-mail rule takes them: the same table for the
// registration, the log-in and the account screens.
namespace testsupport {

// Adds the columns "mail" (QString) and "accepted" (bool) and their rows to the running _data slot.
void addEmailRuleRows();

} // namespace testsupport

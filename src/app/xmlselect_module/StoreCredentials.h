#pragma once

namespace tolvik {

// tolvik --store-xmlselect-credentials: once the system keyring answers, asks
// for the XML Select user and password on the terminal (the password without
// echo) and puts them into the keyring. Returns the exit code.
int StoreXmlSelectCredentials();

} // namespace tolvik

// The list of the database servers registered on this machine that the designer offers:
// every subkey of HKLM\SOFTWARE\Kavrinel\Dorvane\Database whose "Version" is 5 or later.
#pragma once

namespace dv {

// A double-NUL list on the process heap. Null without a message when the key of servers
// cannot be opened; null after the message "Nelze zjistit seznam registrovaných databází!"
// (caption "Návrhář - chyba") when a server's key or its "Version" cannot be read. The
// Version compares as a number: "10" is later than "5".
char* ListRegisteredDatabases(void* owner);

}  // namespace dv

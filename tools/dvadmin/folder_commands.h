// dvadmin's folder commands: folders of an application as the object server's browser shows
// them, and objects filed in them.
//   folder create SERVER APP NAME [PARENT]: a folder at the top level or inside PARENT; its
//     folder column holds the parent's index and its definition the parent's stored name at
//     offset 14 ("." at the top).
//   folder put SERVER APP FOLDER CATEGORY OBJECT: files OBJECT (CATEGORY table, view, cursor,
//     www or folder) into FOLDER ("." for the top level).
#pragma once

#include "admin_commands.h"

namespace dvadmin {

int FolderCreateCommand(const Arguments& args, const Streams& io);
int FolderPutCommand(const Arguments& args, const Streams& io);

}  // namespace dvadmin

/*
 * Reads the INI at each call, so a changed setting counts immediately.
 */
#include "project/ArchiveOnClose.h"

#include "app/KapApp.h"
#include "runtime/Profile.h"

int nGetAutoArchiveOnClose()
{
    return iGetProfileInt("OpenArchive", "AutoArchiveOnClose", 1, CKapApp::strGetIniPath(TRUE));
}

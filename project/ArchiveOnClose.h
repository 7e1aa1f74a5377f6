// Whether a project linked to an archive is archived again when it is
// closed: [OpenArchive] "AutoArchiveOnClose" of the application INI,
// 0 no, 1 yes (the default), 2 ask.
#pragma once

int nGetAutoArchiveOnClose();

// The utility library's copies between a job folder and the local project
// cache: taking a project into the cache, pushing a cached project (or an
// archive packed from it) back to where it came from, and removing a
// cached copy.
#pragma once

#include "platform/afx/AfxString.h"

// bToCache: every file of the project's folder (strItem is its project
// file) goes below the cache folder strTarget, and strOutPath becomes the
// project file's path there. Otherwise strItem is pushed over strTarget: an
// archive file replaces the archive, a cached project file brings every
// file of its folder over the files of strTarget's folder. Lock marks
// ("*.__#", "*.__#2") never travel; a cached project file at least as new
// as the source's is kept and nothing is copied. bOutSuccess tells whether every file
// arrived; the result is the same. strSourcePath is only recorded by the
// caller and plays no part in the copy.
bool CopyLocalCacheFolder(bool bToCache, const CString& strItem, const CString& strTarget, CString& strOutPath,
                          bool& bOutSuccess, const CString& strSourcePath);
// Removes the folder of the cached project file strPath with everything in
// it (for good with bPermanent, else into the trash), but never when that
// folder is, holds or lies in strKeepFolder (the source's folder).
bool DeleteFolder(const CString& strPath, const CString& strKeepFolder, bool bPermanent);

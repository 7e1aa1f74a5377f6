// The outside programs that turn the 3D export into other formats: where
// they are, which file types the export offers (only those whose program is
// installed), and the Revit exporter's input handed over in the registry.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/win32/WinTypes.h"

CString strGetObjExporterPath();
CString strGetRevitExporterPath();
// Setup INI "Directories" "Library", expanded; empty without the program's
// application object.
CString strGetRevitLibraryFolder();
bool bHasRevitLibraryFolder();
// The current user's 32-bit value, or nDefault when it cannot be read.
DWORD nReadRegistryDword(LPCTSTR lpszKey, LPCTSTR lpszValue, DWORD nDefault);

// Each gives its file type (to be appended to the Save-As filter) when its
// program is there.
bool bGetIfcFilter(CString& strFilter);
bool bGetFaldrinFilter(CString& strFilter);
// The model import/export program in the installation's program folder
// ("Directories"/"EXE" of the setup INI); empty when that folder is not set.
CString strGetFaldrinToolPath();
// That program when it is there; else empty, and the utility library looks
// for it itself.
CString strGetFaldrinToolToRun();
// The production-system file types the general import offers: the same
// program reads them that writes them, so they are offered on the same terms.
bool bGetQuilletImportFilter(CString& strFilter);
bool bGetRevitFilter(CString& strFilter);
bool bGetObjFilter(CString& strFilter);

// "HMMLocation", "ExportLocation" and, when given, "RFALibraryLocation" of
// the user's key "Software\Qel\Revit Output"; false at the first failed write.
bool bWriteRevitOutputSettings(const CString& strHmmFile, const CString& strTarget, const CString& strLibrary);

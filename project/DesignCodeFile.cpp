#include "project/DesignCodeFile.h"

#include "app/KapDoc.h"
#include "project/DesignCodeNames.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

#include <cstdlib>

namespace kvcodefile
{
int nRead(LPCTSTR lpszSection, LPCTSTR lpszKey, int nDefault)
{
    return iGetProfileInt(lpszSection, lpszKey, nDefault, strGetActiveCodeFile());
}

bool bRead(LPCTSTR lpszSection, LPCTSTR lpszKey) { return nRead(lpszSection, lpszKey, 0) != 0; }

CString strEndingInBackslash(CString str)
{
    if (str.IsEmpty() || str[str.GetLength() - 1] != '\\')
        str += '\\';
    return str;
}

// The design program keeps a folder per code below its own, named by the
// code file's "ZOL" "Code" entry; without one its plain folder serves.
CString strZolFolderOfCode(LPCTSTR lpszKey)
{
    const CKapDoc* pDoc = pGetActiveDoc();
    const CString strName = strGetCodeName(pDoc != nullptr ? pDoc->eDesignCode : 0);
    char szCode[80] = {};
    nGetProfileString("ZOL", "Code", strName, szCode, int(sizeof szCode), strGetActiveCodeFile());
    const CString strCode(szCode);
    CString strFolder = strGetZolSetting("ENV", CString(lpszKey) + strCode, "");
    if (strFolder.IsEmpty())
        strFolder = strGetZolSetting("ENV", lpszKey, "");
    return strEndingInBackslash(strFolder);
}
} // namespace kvcodefile

CString strGetActiveCodeFile()
{
    const CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->strGetCodeFile() : CString();
}

bool bCodeIsSteel() { return kvcodefile::nRead("ZOL", "Steel", 0) == 1; }
bool bCodeHasDeadUplift() { return kvcodefile::bRead("Code", "DeadUplift"); }
bool bCodeHasManLoad() { return kvcodefile::bRead("Code", "ManLoadActive"); }
bool bCodeHasPlateStaticModel() { return kvcodefile::bRead("Code", "PlateStaticModel"); }
bool bCodeHasWindOnOverhang() { return kvcodefile::bRead("Code", "WindOnOverhangActive"); }

int nCodeWindOnOverhangDefault() { return nCodeWindOnOverhangDefault(strGetActiveCodeFile()); }

int nCodeWindOnOverhangDefault(const CString& strCodeFile)
{
    if (iGetProfileInt("Code", "WindOnOverhangActive", 0, strCodeFile) == 0)
        return 0;
    return iGetProfileInt("Code", "WindOnOverhangDefault", 1, strCodeFile);
}

bool bCodeShowsBuildingDimensions() { return kvcodefile::bRead("BuildingDimensions", "Show"); }

bool bCodeHasFullBuildingDimensions()
{
    const int nType = kvcodefile::nRead("BuildingDimensions", "Type", 0);
    return bCodeShowsBuildingDimensions() && nType != 2 && nType != 3;
}

int nGetCodeBuildingTypeShow() { return kvcodefile::nRead("BuildingType", "Show", 0); }
int nGetCodeBuildingTypeDefault() { return kvcodefile::nRead("BuildingType", "Default", -1); }
bool bCodeHasDurations() { return kvcodefile::bRead("Durations", "Active"); }
int nGetCodeSnowDuration() { return kvcodefile::nRead("Durations", "Snow", -1); }
int nGetCodeWindDuration() { return kvcodefile::nRead("Durations", "Wind", -1); }
int nGetCodeSnowZoneDefault() { return kvcodefile::nRead("SnowZone", "Default", -1); }
int nGetCodeSplicePinDefault() { return kvcodefile::nRead("SplicePin", "Default", 0); }
bool bCodeHasGableWind()
{
    // Truss comparisons ask this many times during a model update, which
    // reads the file once at its start.
    if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr && pDoc->bIsUpdateRunning())
        return pDoc->m_bCachedGableWind != 0;
    return kvcodefile::bRead("WindLoad", "GableWind");
}

bool bReadCodeGableWind() { return kvcodefile::bRead("WindLoad", "GableWind"); }

void vGetCodeSplicePinTypes(CArray<int, int>& aTypes)
{
    const CString strList = strGetProfileString("SplicePin", "Types", "", strGetActiveCodeFile());
    if (strList.IsEmpty())
        return;
    int nStart = 0;
    while (nStart <= strList.GetLength())
    {
        int nComma = strList.Find(',', nStart);
        if (nComma < 0)
            nComma = strList.GetLength();
        aTypes.Add(atoi(strList.Mid(nStart, nComma - nStart)));
        nStart = nComma + 1;
    }
}

bool bGetZolJobFolder(CString& strFolder)
{
    strFolder = kvcodefile::strZolFolderOfCode("ZOL3");
    return true;
}

bool bGetZolSystemFolder(CString& strFolder)
{
    strFolder = kvcodefile::strZolFolderOfCode("ZOL2");
    return true;
}

bool bGetZolBaseSystemFolder(CString& strFolder)
{
    strFolder = kvcodefile::strEndingInBackslash(strGetZolSetting("ENV", "ZOL2", ""));
    return true;
}

/*
 * Turns a pair of numeric ids into a named INI entry and reads or writes it. Two static tables
 * give the names, types and defaults; the numeric and text getters and setters all pass through
 * vAccessSetting, which settles the type and hands reads to vRead. A read is not free of effects:
 * a missing key that is no folder gets its default written to the application INI. The colour and
 * delete functions skip the tables and work on section and key names directly.
 */
#include "project/SettingsResolver.h"

#include <cstdlib>
#include <cstring>

#include "app/KapApp.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinFile.h"
#include "printing/TextHelpers.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

namespace kvSettingsResolver
{
// Text and Integer hold in whichever section the key is used. Section leaves the choice to
// SSection::bText, so key 0 is a text in section 0 but a number in section 3.
enum class EType
{
    Section,  // the type of the section the key is used with
    Text,
    Integer,
};

struct SSection
{
    short nId;
    UINT nStringId;  // 0: the fixed name below
    const char* pszFixedName;
    // Counts only for keys of type Section: key 55 is a Text key and stays a text in section 5,
    // where this is false.
    bool bText;
};

struct SKey
{
    short nId;
    UINT nStringId;
    EType eType;
    // Null stands for string 64697, loaded when the default is needed.
    const char* pszDefault;  // texts and numbers alike, as text
    // A folder key also looks in the setup INI, never has its default stored, and ignores writes
    // unless it is key 2 or 4.
    bool bFolder;
};

// Searched from the top, first match wins, so ids must be unique but need no order.
const SSection g_aSections[] = {
    {0, 62654, nullptr, true},   {1, 62665, nullptr, true},   {2, 0, "Settings", false},
    {3, 62503, nullptr, false},  {5, 62670, nullptr, false},  {6, 62968, nullptr, false},
    {7, 63092, nullptr, true},   {999, 62498, nullptr, false}, {1000, 62640, nullptr, true},
};

// "\x01" marks the two defaults that are not fixed texts.
const char* const g_pszBrandLogo = "\x01logo";
// strDefaultText recognises both markers by their address, so a table row has to name the constant
// itself; an equal literal is not guaranteed to match.
const char* const g_pszTraceFile = "\x01trace";

// The same first-match search applies here, so rows may stand out of numeric order (15 comes
// before 10), but a repeated id would hide the later row.
const SKey g_aKeys[] = {
    {0, 62656, EType::Section, "c:\\kapviewer\\", true},
    {1, 62657, EType::Section, "c:\\kap\\sys\\", true},
    {2, 62658, EType::Section, "c:\\kap\\job\\", true},
    {3, 62659, EType::Section, "c:\\kap\\tmp\\", false},
    {4, 62660, EType::Section, "c:\\kap\\template\\", true},
    {5, 62661, EType::Section, "", false},
    {6, 62662, EType::Section, "", false},
    {7, 63095, EType::Section, "c:\\kap\\exe\\", true},
    {8, 62885, EType::Section, "True", false},
    {9, 64725, EType::Section, "False", false},
    {15, 64795, EType::Section, "c:\\kap\\archive\\", false},
    {10, 62664, EType::Section, g_pszBrandLogo, false},
    {11, 62663, EType::Integer, "0", false},
    {12, 62668, EType::Section, "", false},
    {13, 62667, EType::Section, "", false},
    {14, 64247, EType::Integer, "0", false},
    {16, 64927, EType::Integer, "1", false},
    {17, 62040, EType::Integer, "0", false},
    {21, 64696, EType::Integer, nullptr, false},  // the number of string 64697
    {30, 64704, EType::Section, "1", false},
    {31, 62504, EType::Section, "1", false},
    {32, 62505, EType::Section, "1", false},
    {33, 62507, EType::Section, "1", false},
    {34, 62506, EType::Section, "1", false},
    {35, 63033, EType::Section, "1", false},
    {37, 64168, EType::Section, "100", false},
    {39, 64518, EType::Section, "0", false},
    {50, 62672, EType::Section, "1", false},
    {51, 62689, EType::Section, "1", false},
    {52, 62889, EType::Section, "3", false},
    {53, 62890, EType::Section, "10", false},
    {54, 62891, EType::Section, "1", false},
    {55, 62671, EType::Text, "", false},
    {56, 62142, EType::Section, "5", false},
    {57, 62897, EType::Section, "0", false},
    {58, 62898, EType::Section, "0", false},
    {59, 62899, EType::Section, "1", false},
    {83, 62900, EType::Section, "1", false},
    {60, 62969, EType::Section, "0", false},
    {61, 62970, EType::Section, "0", false},
    {62, 63141, EType::Section, "0", false},
    {63, 63142, EType::Section, "0", false},
    {64, 64178, EType::Section, "0", false},
    {65, 64222, EType::Section, "1", false},
    {66, 64446, EType::Section, "0", false},
    {67, 64447, EType::Section, "0", false},
    {68, 64578, EType::Section, "0", false},
    {69, 64647, EType::Section, "0", false},
    {70, 64646, EType::Section, "1", false},
    {73, 64931, EType::Section, "0", false},
    {74, 65132, EType::Section, "0", false},
    {75, 65141, EType::Section, "0", false},
    {76, 65167, EType::Section, "0", false},
    {77, 65467, EType::Section, "0", false},
    {78, 62200, EType::Section, "3", false},
    {79, 62199, EType::Section, "3", false},
    {80, 62108, EType::Section, "0", false},
    {81, 62107, EType::Section, "0", false},
    {82, 62045, EType::Section, "0", false},
    {110, 64660, EType::Section, "0", false},
    {71, 63093, EType::Section, "", false},
    {72, 63094, EType::Section, "", false},
    {990, 62499, EType::Text, "", false},
    {991, 62500, EType::Text, g_pszTraceFile, false},
    {992, 62501, EType::Integer, "0", false},
    {993, 62502, EType::Integer, "0", false},
};

// Passed as the default of an integer read to detect a missing key. It is therefore reserved: a
// stored -32768 counts as missing and is replaced by the default.
const int nAbsent = -32768;

const SSection* pFindSection(short nId)
{
    for (const SSection& s : g_aSections)
        if (s.nId == nId)
            return &s;
    return nullptr;
}

const SKey* pFindKey(short nId)
{
    for (const SKey& k : g_aKeys)
        if (k.nId == nId)
            return &k;
    return nullptr;
}

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strSectionName(const SSection& s) { return s.nStringId ? strLoad(s.nStringId) : CString(s.pszFixedName); }

// An empty text would become a lone backslash, the root of the current drive, so callers test for
// empty first.
void vEnsureBackslash(CString& str)
{
    if (str.Right(1) != "\\")
        str += "\\";
}

// The program's own name with ".uts", beside the executable.
CString strTraceFileDefault()
{
    char szExe[MAX_PATH] = {};
    GetModuleFileName(nullptr, szExe, sizeof szExe);
    CString strExe = szExe;
    int nDot = strExe.ReverseFind('.');
    // Only a dot after the last backslash starts an extension. "C:\app.v2\viewer" keeps its whole
    // name and gives "C:\app.v2\viewer.uts".
    if (nDot > strExe.ReverseFind('\\'))
        strExe = strExe.Left(nDot);
    return strExe + ".uts";
}

// The two markers and null have to be handled before the last line, which would return a marker as
// if it were a real value.
CString strDefaultText(const SKey& k)
{
    if (k.pszDefault == g_pszBrandLogo)
        return bIsBrelEdition() ? "brelroof.jpg" : "Torvane.bmp";
    if (k.pszDefault == g_pszTraceFile)
        return strTraceFileDefault();
    if (!k.pszDefault)
        return strLoad(64697);
    return k.pszDefault;
}

// Key ids count from 0 and the entries from 1, so key 2 reads ZOL3. A configured folder always
// comes back with a final backslash, a fallback without one.
void vReadZolFolder(short nKey, CString& strValue)
{
    CString strKey;
    strKey.Format("ZOL%d", nKey + 1);
    CString str = strGetZolSetting("ENV", strKey, "");
    if (!str.IsEmpty())
    {
        vEnsureBackslash(str);
        strValue = str;
        return;
    }
    static const char* const apszDefaults[] = {"C:\\ZOL", "C:\\ZOL\\SYS", "C:\\ZOL\\JOB", "C:\\ZOL\\TMP",
                                               "C:\\ZOL\\EXE"};
    // Keys past the five fallbacks, such as 7, get the plain root folder.
    strValue = nKey >= 0 && nKey < 5 ? apszDefaults[nKey] : "C:\\ZOL";
}

// Whether the file holds the key at all, an empty value included.
bool bStoredInFile(const CString& strSection, const CString& strKey, const CString& strFile)
{
    // The marker is handed over as the default, so getting it back means the key is missing. Four
    // bytes are enough: a longer value is cut, but still differs from the one-character marker.
    const char szAbsent[] = "\x01";
    char szBuffer[4] = {};
    nGetProfileString(strSection, strKey, szAbsent, szBuffer, int(sizeof szBuffer), strFile);
    return std::strcmp(szBuffer, szAbsent) != 0;
}

// Fills both outputs on every path: a text comes with 0, a number with an empty text.
void vRead(const SSection& s, const SKey& k, bool bText, CString& strValue, int& nValue)
{
    const CString strSection = strSectionName(s);
    const CString strKey = strLoad(k.nStringId);
    const CString strAppIni = CKapApp::strGetIniPath(TRUE);
    const CString strSetupIni = CKapApp::strGetSettingsIni();
    if (bText)
    {
        CString str;
        // A text longer than the resolver's 256-byte buffer is cut.
        char szBuffer[256] = {};
        // Both files are read through the same buffer; returning a CString copies the text before
        // the next read overwrites it.
        auto lRead = [&](const CString& strFile) {
            nGetProfileString(strSection, strKey, "", szBuffer, int(sizeof szBuffer), strFile);
            return CString(szBuffer);
        };
        // These are the two folder keys that vAccessSetting lets a caller change, and it writes
        // them to the application INI. If the setup INI came first, its value would hide the one
        // just written.
        if (k.nId == 2 || k.nId == 4)
        {
            str = lRead(strAppIni);
            if (str.IsEmpty())
                str = lRead(strSetupIni);
        }
        else if (k.bFolder)
        {
            str = lRead(strSetupIni);
            if (str.IsEmpty())
                str = lRead(strAppIni);
        }
        else
            str = lRead(strAppIni);

        if (!str.IsEmpty())
        {
            // Key 15 is left out, so an archive folder stored as "C:\archive" is returned without
            // a final backslash.
            if (k.nId <= 4 || k.nId == 7)
                vEnsureBackslash(str);
            // Without a LogoVersion entry the version counts as 100, so an old stored
            // "torvane.dxf" gives way to the default logo. Writing key 10 sets 101, after which
            // the same name is kept.
            if (k.nId == 10 && iGetProfileInt(strSection, "LogoVersion", 100, strAppIni) <= 100
                && str.CompareNoCase("torvane.dxf") == 0)
                str = strDefaultText(k);
        }
        else
        {
            // A folder default is returned but not stored: for keys 2 and 4 a stored one would
            // hide a folder set later in the setup INI.
            str = strDefaultText(k);
            // An empty default stored once reads back as absent: writing
            // it again would leave the file as it is, yet rewrite it at
            // every read of the key (a roof surface reads two of them).
            if (!k.bFolder && !(str.IsEmpty() && bStoredInFile(strSection, strKey, strAppIni)))
                bWriteProfileString(strSection, strKey, str, strAppIni);
        }
        strValue = str;
        nValue = 0;
        return;
    }
    // For numbers each folder key asks the setup INI first, with no exception for keys 2 and 4.
    int n = iGetProfileInt(strSection, strKey, nAbsent, k.bFolder ? strSetupIni : strAppIni);
    if (n == nAbsent && k.bFolder)
        n = iGetProfileInt(strSection, strKey, nAbsent, strAppIni);
    if (n == nAbsent)
    {
        // Key 37 missing in section 3, for example, gives atoi("100") = 100, which is then stored
        // and found by the next read.
        n = atoi(strDefaultText(k));
        if (!k.bFolder)
            bWriteProfileInt(strSection, strKey, n, strAppIni);
    }
    nValue = n;
    strValue.Empty();
}
}

void vAccessSetting(short nSection, short nKey, int bRead, CString& strValue, int& nValue)
{
    using namespace kvSettingsResolver;
    const SSection* pSection = pFindSection(nSection);
    const SKey* pKey = pFindKey(nKey);
    if (!pSection || !pKey)
        return;
    // This section never touches the tables' names or defaults, yet the key id must still exist in
    // g_aKeys to get this far. Writes to it are dropped.
    if (nSection == 1000)
    {
        if (bRead == 1)
            vReadZolFolder(nKey, strValue);
        return;
    }
    const bool bText = pKey->eType == EType::Section ? pSection->bText : pKey->eType == EType::Text;
    if (bRead == 1)
    {
        vRead(*pSection, *pKey, bText, strValue, nValue);
        return;
    }
    // Writes to the other folder keys are dropped without any sign to the caller.
    if (pKey->bFolder && nKey != 2 && nKey != 4)
        return;
    const CString strSection = strSectionName(*pSection);
    const CString strAppIni = CKapApp::strGetIniPath(TRUE);
    if (bText)
    {
        bWriteProfileString(strSection, strLoad(pKey->nStringId), strValue, strAppIni);
        // A logo written by this program is never the old DXF logo.
        if (nKey == 10)
            bWriteProfileString(strSection, "LogoVersion", "101", strAppIni);
    }
    else
        bWriteProfileInt(strSection, strLoad(pKey->nStringId), nValue, strAppIni);
}

// An unknown id or a text key gives 0.
int nGetSetting(short nSection, short nKey)
{
    CString str;
    int n = 0;
    vAccessSetting(nSection, nKey, 1, str, n);
    return n;
}

// Only this function and its by-value overload expand variables; vAccessSetting itself returns the
// stored text as it is.
void strGetSetting(short nSection, short nKey, CString& strOut)
{
    int n = 0;
    vAccessSetting(nSection, nKey, 1, strOut, n);
    if (nSection == 0)
        strOut = ReplaceEnvironmentVariables(strOut);
}

CString strGetSetting(short nSection, short nKey)
{
    CString str;
    strGetSetting(nSection, nKey, str);
    return str;
}

// The key must be a number in this section. For a text key the empty str would be stored and
// nValue lost.
void vSetSetting(short nSection, short nKey, int nValue)
{
    CString str;
    vAccessSetting(nSection, nKey, 0, str, nValue);
}

// The counterpart for text keys; on a number key it would store 0.
void vSetSettingString(short nSection, short nKey, const CString& strValue)
{
    CString str = strValue;
    int n = 0;
    vAccessSetting(nSection, nKey, 0, str, n);
}

COLORREF crGetProfileColor(LPCTSTR lpszSection, LPCTSTR lpszKey, COLORREF crDefault)
{
    return crGetProfileColor(lpszSection, lpszKey, crDefault, CKapApp::strGetIniPath(TRUE));
}

COLORREF crGetProfileColor(LPCTSTR lpszSection, LPCTSTR lpszKey, COLORREF crDefault, LPCTSTR lpszIni)
{
    const CString str = strGetProfileString(lpszSection, lpszKey, "", lpszIni);
    if (str.IsEmpty())
        return crDefault;
    // Each component takes the text before the next ","; without one the
    // rest stands for every component still missing.
    int anComponents[3] = {};
    // p walks through str's own buffer. "10,20" gives 10, then 20; with no comma left p stays put,
    // so the third component is 20 again.
    const char* p = str;
    for (int& n : anComponents)
    {
        // Only the low byte counts, so 300 becomes 44 and 256 becomes 0; text that is no number
        // gives 0.
        n = atoi(p) & 0xFF;
        const char* pComma = strchr(p, ',');
        if (pComma)
            p = pComma + 1;
    }
    return RGB(anComponents[0], anComponents[1], anComponents[2]);
}

void vWriteProfileColor(LPCTSTR lpszSection, LPCTSTR lpszKey, COLORREF cr)
{
    CString str;
    str.Format("%i,%i,%i", int(GetRValue(cr)), int(GetGValue(cr)), int(GetBValue(cr)));
    bWriteProfileString(lpszSection, lpszKey, str, CKapApp::strGetIniPath(TRUE));
}

COLORREF crGetSettingColor(UINT nSectionId, UINT nKeyId, COLORREF crDefault)
{
    return crGetSettingColor(nSectionId, nKeyId, crDefault, CKapApp::strGetIniPath(TRUE));
}

COLORREF crGetSettingColor(UINT nSectionId, UINT nKeyId, COLORREF crDefault, LPCTSTR lpszIni)
{
    // The loaded names are temporaries that live until this whole call has returned, so passing
    // them on as plain pointers is fine.
    return crGetProfileColor(kvSettingsResolver::strLoad(nSectionId), kvSettingsResolver::strLoad(nKeyId), crDefault,
                             lpszIni);
}

void vSetSettingColor(UINT nSectionId, UINT nKeyId, COLORREF cr)
{
    vWriteProfileColor(kvSettingsResolver::strLoad(nSectionId), kvSettingsResolver::strLoad(nKeyId), cr);
}

void vDeleteSettingKey(LPCTSTR lpszIni, UINT nSectionId, UINT nKeyId)
{
    bDeleteProfileKey(lpszIni, kvSettingsResolver::strLoad(nSectionId), kvSettingsResolver::strLoad(nKeyId));
}

BOOL bDeleteProfileKey(LPCTSTR lpszIni, LPCTSTR lpszSection, LPCTSTR lpszKey)
{
    // The null value asks for removal; an empty text would instead leave the key present with
    // nothing in it.
    return bWriteProfileString(lpszSection, lpszKey, nullptr, lpszIni);
}

BOOL bDeleteProfileSection(LPCTSTR lpszIni, LPCTSTR lpszSection)
{
    // With the key null as well, the request covers the whole section.
    return bWriteProfileString(lpszSection, nullptr, nullptr, lpszIni);
}

BOOL bFlushProfile(LPCTSTR lpszIni) { return bWriteProfileString(nullptr, nullptr, nullptr, lpszIni); }

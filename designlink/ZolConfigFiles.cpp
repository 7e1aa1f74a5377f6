/*
 * Reads design settings out of ini-style files: hip web definitions, client configurations and
 * single values. Hip lookups go through two files in a fixed order, and during a CHipWebTextBurst
 * the texts found are held per thread, so that a repeated question does not read the files again.
 * The configuration functions first settle which ini file applies to the design code and then read
 * numbered sections from it. Checks of short names and stored splice-pin types stand beside these.
 */
#include "designlink/ZolConfigFiles.h"

#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "designlink/DesignOrder.h"
#include "project/DesignCodeFile.h"
#include "project/DesignCodeNames.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxTempl.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include "platform/afx/ui/AfxCtrl.h"

#include <cstdlib>
#include <iterator>
#include <vector>

namespace kvzolconfig
{
constexpr UINT nMinKeyText = 63000;
constexpr UINT nWebKeyText = 63002;
// The order is the precedence: a lookup of one series takes the first file that answers.
const char* const apszHipFiles[] = {"hipdef02.dat", "hipdef01.dat"};

CString strLoaded(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// A house's design files ask the web definitions per truss: within a burst
// the folder is read once.
CString strHipFile(const char* pszName) { return strGetSystemFolderSetting() + pszName; }

// Values longer than the buffer are cut as the profile functions cut them.
CString strValue(const CString& strSection, const CString& strKey, const CString& strFile, int nBuffer)
{
    CString str;
    nGetProfileString(strSection, strKey, "", str.GetBuffer(nBuffer), nBuffer, strFile);
    str.ReleaseBuffer();
    return str;
}

CString strWebKey(int nWebs)
{
    CString strKey;
    strKey.Format(strLoaded(nWebKeyText), nWebs);
    return strKey;
}

CString strDesignSection(int nDesignCode)
{
    CString str;
    str.Format("DESIGN_%s", (LPCTSTR)strGetCodeName(nDesignCode));
    return str;
}

CString strDesignSection()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return strDesignSection(pDoc != nullptr ? pDoc->eDesignCode : 0);
}

constexpr UINT nDefaultConfigText = 64292;
constexpr int nDefaultMaxConfigs = 99;
} // namespace kvzolconfig

CString strGetHipDefFile(int nFile)
{
    using namespace kvzolconfig;
    return nFile >= 0 && nFile < int(std::size(apszHipFiles)) ? strHipFile(apszHipFiles[nFile]) : CString();
}

// A section counts as defined when it has the minimum key. From nWebs the search goes down to the
// nearest defined web: with webs 1, 2 and 4 present, asking for 5 gives 4 and asking for 3 gives
// 2.
int nGetHipDefWebCount(const CString& strSection, int nWebs)
{
    using namespace kvzolconfig;
    if (nWebs < 1)
        return 0;
    const CString strMin = strLoaded(nMinKeyText);
    for (const char* pszFile : apszHipFiles)
    {
        const CString strFile = strHipFile(pszFile);
        if (strValue(strSection, strMin, strFile, 255).IsEmpty())
            continue;
        // The first file that defines the section answers alone.
        for (int m = nWebs; m >= 1; --m)
            if (!strValue(strSection, strWebKey(m), strFile, 255).IsEmpty())
                return m;
        return 0;
    }
    return 0;
}

// Goes by the web key alone, so a web missing from the first file can still come from the second.
CString strGetHipDefWeb(const CString& strSection, int nWebs)
{
    using namespace kvzolconfig;
    for (const char* pszFile : apszHipFiles)
    {
        const CString str = strValue(strSection, strWebKey(nWebs), strHipFile(pszFile), 255);
        if (!str.IsEmpty())
            return str;
    }
    return CString();
}

namespace kvzolconfig
{
struct SHipWebText
{
    CString strSeries;
    int nWebType;
    CString strText;
};
struct SHeldHipWebTexts
{
    // Bursts may nest; the texts are held until the outermost one ends.
    int nBursts = 0;
    std::vector<SHipWebText> aTexts;
};
// Being per thread it needs no lock, and a burst on one thread does not serve another.
thread_local SHeldHipWebTexts g_hipTexts;

CString strReadHipWebTypeText(const CString& strSeries, int nWebType)
{
    return strGetHipDefWeb(strSeries, nGetHipDefWebCount(strSeries, nWebType));
}
} // namespace kvzolconfig

CString GetHipWebTypeText(const CString& strSeries, int nWebType)
{
    using namespace kvzolconfig;
    if (g_hipTexts.nBursts == 0)
        return strReadHipWebTypeText(strSeries, nWebType);
    // A house uses a handful of series and web counts.
    for (const SHipWebText& held : g_hipTexts.aTexts)
        if (held.nWebType == nWebType && held.strSeries == strSeries)
            return held.strText;
    // Empty texts are held too, so an undefined series is not looked up again within the burst.
    g_hipTexts.aTexts.push_back({strSeries, nWebType, strReadHipWebTypeText(strSeries, nWebType)});
    return g_hipTexts.aTexts.back().strText;
}

CHipWebTextBurst::CHipWebTextBurst() { ++kvzolconfig::g_hipTexts.nBursts; }

CHipWebTextBurst::~CHipWebTextBurst()
{
    if (--kvzolconfig::g_hipTexts.nBursts == 0)
        kvzolconfig::g_hipTexts.aTexts.clear();
}

void vGetHipSeriesNames(CStringArray& aNames)
{
    using namespace kvzolconfig;
    for (const char* pszFile : apszHipFiles)
    {
        const CString strFile = strHipFile(pszFile);
        // Numbering starts at 1 in each file, and the first missing number ends that file's names.
        for (int i = 1;; ++i)
        {
            CString strKey;
            strKey.Format("Serie_%d", i);
            const CString strName = strValue("Index", strKey, strFile, 255);
            if (strName.IsEmpty())
                break;
            aNames.Add(strName);
        }
    }
}

// Leaves the outputs untouched when neither file has a minimum for the series. Unlike
// nGetHipDefWebCount, the web list ends at the first gap: with webs 1, 2 and 4 it holds 1 and 2.
void vReadHipSeries(const CString& strName, double& dMin, double& dMax, CStringArray& aWebs)
{
    using namespace kvzolconfig;
    const CString strMin = strLoaded(nMinKeyText);
    for (const char* pszFile : apszHipFiles)
    {
        const CString strFile = strHipFile(pszFile);
        const CString strMinValue = strValue(strName, strMin, strFile, 255);
        if (strMinValue.IsEmpty())
            continue;
        dMin = std::atof(strMinValue);
        dMax = std::atof(strValue(strName, "Max", strFile, 255));
        aWebs.RemoveAll();
        for (int i = 1;; ++i)
        {
            const CString strWeb = strValue(strName, strWebKey(i), strFile, 255);
            if (strWeb.IsEmpty())
                break;
            aWebs.Add(strWeb);
        }
        return;
    }
}

CString strGetClientIniPath()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return strGetClientIniPath(pDoc != nullptr ? pDoc->eDesignCode : 0);
}

// Falls back step by step: the Zol ini unless ClientINI is 1, then the path named in the section,
// then CLIENT.INI in the system folder, and the Zol ini again when there is no such folder.
CString strGetClientIniPath(int nDesignCode)
{
    const CString strZolIni = strGetZolIniPath(FALSE);
    const CString strSection = kvzolconfig::strDesignSection(nDesignCode);
    if (iGetProfileInt(strSection, "ClientINI", 0, strZolIni) != 1)
        return strZolIni;
    const CString strPath = kvzolconfig::strValue(strSection, "ClientIniPath", strZolIni, 256);
    if (!strPath.IsEmpty())
        return strPath;
    CString strFolder;
    if (bGetZolSystemFolder(strFolder) && !strFolder.IsEmpty())
        return strFolder + "CLIENT.INI";
    return strZolIni;
}

void vFillConfigCombo(CComboBox* pCombo, int nDesignCode)
{
    using namespace kvzolconfig;
    if (pCombo == nullptr || pCombo->GetSafeHwnd() == nullptr)
        return;
    // The selection is remembered by configuration number, kept as item data, because names and
    // positions may change with the refill. If number 3 was selected and still has a name, it is
    // selected again; otherwise the first item is taken.
    const int nSelected = pCombo->GetCurSel();
    const DWORD_PTR nKept = nSelected >= 0 ? pCombo->GetItemData(nSelected) : 0;
    pCombo->ResetContent();
    pCombo->SetItemData(pCombo->AddString(strLoaded(nDefaultConfigText)), 0);
    const CString strFile = strGetClientIniPath(nDesignCode);
    const int nCount = iGetProfileInt(strDesignSection(nDesignCode), "MaxRegCfg", nDefaultMaxConfigs, strFile);
    const CString strCode = strGetCodeName(nDesignCode);
    for (int i = 1; i <= nCount; ++i)
    {
        CString strSet;
        strSet.Format("FILES_%s_%i", (LPCTSTR)strCode, i);
        const CString strName = strValue(strSet, "Name", strFile, 256);
        // An unnamed number is skipped and does not end the list, so an item's place and its
        // number can differ.
        if (!strName.IsEmpty())
            pCombo->SetItemData(pCombo->AddString(strName), DWORD_PTR(i));
    }
    int nSelect = 0;
    for (int i = 0; i < pCombo->GetCount(); ++i)
        if (pCombo->GetItemData(i) == nKept)
        {
            nSelect = i;
            break;
        }
    pCombo->SetCurSel(nSelect);
}

short nFindClientConfig(const CString& strName)
{
    const CString strFile = strGetClientIniPath();
    const CString strSection = kvzolconfig::strDesignSection();
    // The default here is 0, so without MaxRegCfg no configuration is found, while the combo then
    // tries up to 99.
    const int nCount = iGetProfileInt(strSection, "MaxRegCfg", 0, strFile);
    CKapDoc* pDoc = pGetActiveDoc();
    const CString strCode = strGetCodeName(pDoc != nullptr ? pDoc->eDesignCode : 0);
    for (int i = 1; i <= nCount; ++i)
    {
        CString strSet;
        strSet.Format("FILES_%s_%i", (LPCTSTR)strCode, i);
        if (strGetProfileString(strSet, "Name", "", strFile).CompareNoCase(strName) == 0)
            return (short)i;
    }
    return -1;
}

CString strReadZqiString(const CString& strName, const CString& strSection, const CString& strKey)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return CString();
    return kvzolconfig::strValue(strSection, strKey, pDoc->strGetZqiPath(strName), 80);
}

CString strGetTmpDatPath(const CString& strFolder, const CString& strName)
{
    return strFolder + "tmp\\" + strName + ".dat";
}

bool bIsValidShortName(const CString& strName)
{
    if (strName.GetLength() > 8)
        return false;
    // Spaces and dots are refused as well, so "T 1" and "T1.x" both fail.
    return strName.FindOneOf("\t \"*,./:<>?\\|") < 0;
}

void vValidateSplicePins(CKapDoc* pDoc, bool bFromTemplate)
{
    if (pDoc == nullptr)
        return;
    constexpr int nProjectSplicePin = 212;
    CArray<int, int> aTypes;
    vGetCodeSplicePinTypes(aTypes);
    // Splice-pin types are the 16-bit values the trusses store.
    CArray<short, short> aAllowed;
    for (INT_PTR i = 0; i < aTypes.GetSize(); ++i)
        aAllowed.Add(short(aTypes[i]));
    auto bAllowed = [&aAllowed](int nType) {
        // The first test keeps a wide value from matching after narrowing: 65537 would turn into 1
        // as a short.
        return nType == short(nType) && nFindShort(aAllowed, short(nType)) >= 0;
    };
    // A template falls back to the code's default type and is done; a project falls back to 0 and
    // has its trusses checked too.
    if (!bAllowed(pDoc->nGetCommonInt(nProjectSplicePin)))
        pDoc->vSetCommonInt(nProjectSplicePin, bFromTemplate ? nGetCodeSplicePinDefault() : 0);
    if (bFromTemplate)
        return;
    CRTrussAr& aTrusses = *pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        // The sign of a truss's value is its own; only the type is checked.
        if (pTruss != nullptr && pTruss->m_nSetting212 != 0 && !bAllowed(std::abs(int(pTruss->m_nSetting212))))
            pTruss->m_nSetting212 = 0;
    }
}

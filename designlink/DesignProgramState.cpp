#include "designlink/DesignProgramState.h"

#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "loads/RHoistLoadDesign.h"
#include "loads/RSupportRecord.h"
#include "loads/RTimeCase.h"
#include "truss/Truss.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/LMWebTypes.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "runtime/FileHelpers.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

#include <cstdlib>

namespace kvdesignstate
{
constexpr UINT nAskDeleteClientFiles = 65251;

const char* const apszClientFiles[] = {"EQF_.dat", "FAB_.dat", "MTLW.dat", "MTLW.JDT", "PC__.dat", "PH__.dat",
                                       "PLMX.dat", "PROF.dat", "PW__.dat", "QUOT.dat", "VIRK.dat"};

CString strWithSeparator(const CString& strFolder)
{
    return strFolder.IsEmpty() || strFolder.Right(1) == "\\" ? strFolder : strFolder + "\\";
}
} // namespace kvdesignstate

bool bZolMultiThreadDesign()
{
    const CString strIni = strGetZolIniPath(FALSE);
    const CString strVersion = strGetProfileString("Version", "CurrentName", "", strIni);
    const int nDot = strVersion.Find('.');
    if (strVersion.IsEmpty() || nDot <= 0)
        return false;
    const int nMajor = std::atoi(strVersion.Left(nDot));
    const int nMinor = std::atoi(strVersion.Mid(nDot + 1));
    // Several threads came with 24.148: every later version has them too,
    // whatever its minor number (25.100 is newer than 24.148).
    if (nMajor < 24 || (nMajor == 24 && nMinor < 148))
        return false;
    return iGetProfileInt("Design", "MultiThreadVersion", 1, strIni) > 0;
}

bool bDeleteClientFiles(bool bAsk)
{
    if (bAsk)
    {
        CString strAsk;
        strAsk.LoadString(kvdesignstate::nAskDeleteClientFiles);
        if (AfxMessageBox(strAsk, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return true;
    const CString strFolder = kvdesignstate::strWithSeparator(pDoc->strGetJobFolder());
    for (const char* pszFile : kvdesignstate::apszClientFiles)
        DeleteFile(strFolder + pszFile);
    return true;
}

bool bAnyLocalClientFile(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return false;
    const CString strFolder = kvdesignstate::strWithSeparator(pDoc->strGetJobFolder());
    for (const char* pszFile : kvdesignstate::apszClientFiles)
        if (PathFileExists(strFolder + pszFile))
            return true;
    return false;
}

bool bClearSavedMetalwork(const CString& strFile)
{
    if (!PathFileExists(strFile))
        return false;
    const int nSaved = int(GetPrivateProfileInt("Metalwork", "Mtlw_saved_no", 0, strFile));
    if (nSaved <= 0)
        return false;
    for (int i = 1; i <= nSaved; ++i)
    {
        CString strKey;
        strKey.Format("Mtlw_saved_%d", i);
        WritePrivateProfileString("Metalwork", strKey, nullptr, strFile);
    }
    WritePrivateProfileString("Metalwork", "Mtlw_saved_no", nullptr, strFile);
    return true;
}

int nClearSavedMetalwork(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return 0;
    CStringArray aNames;
    vGetZqpNames(*pDoc->pGetTrussAr(), &aNames);
    int nCleared = 0;
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        if (bClearSavedMetalwork(pDoc->strGetZqiPath(aNames[i])))
            ++nCleared;
    return nCleared;
}

int nGetLMWebType(const CString& strSection, const CString& strFile)
{
    return nGetLMWebType(strSection, strFile, pGetActiveDoc());
}

int nGetLMWebType(const CString& strSection, const CString& strFile, CKapDoc* pDoc)
{
    int nType = iGetProfileInt(strSection, "LMWebType", -1, strFile);
    if (nType == -1)
    {
        if (pDoc == nullptr)
            return 0;
        const int nHeight = iGetProfileInt(strSection, "Height", -1, strFile);
        nType = pDoc->nGetCommonInt(231);
        if (nHeight != -1)
            nType = GetLMWebTypeFromWidth(nHeight, nType);
    }
    return GetLMWebTypes().count(nType) != 0 ? nType : 0;
}

namespace kvdesignstate
{
// A lift time case of the document loads a main truss of the design name.
bool bTimeCaseLoadsName(const CString& strName, CKapDoc* pDoc)
{
    CObArray aTrusses;
    vGetTrussesByZqpName(*pDoc->pGetTrussAr(), strName, aTrusses);
    if (aTrusses.GetSize() == 0)
        return false;
    CRObAr* pCases = pDoc->pGetTimeCaseAr();
    for (INT_PTR i = 0; i < pCases->GetSize(); ++i)
        if (auto* pCase = dynamic_cast<CRTimeCase*>(pCases->GetAt(i)); pCase != nullptr && pCase->bContainsAnyTruss(aTrusses))
            return true;
    return false;
}
} // namespace kvdesignstate

bool bCopyMissingLoadTransfer(CKapDoc* pDoc)
{
    if (pDoc == nullptr || pDoc->nGetCommonInt(100) == 0)
        return false;
    CObArray aAll;
    aAll.Append(*pDoc->pGetAllTrussAr());
    CStringArray aNames;
    vGetZqpNames(aAll, &aNames);
    bool bChanged = false;
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i) {
        CRTruss* pTruss = pFindTrussByZqpPath(aNames[i], pDoc);
        if (pTruss == nullptr || !pTruss->bHasDesignFile() || aNames[i].CompareNoCase(pTruss->m_strMark) == 0)
            continue;
        const CString strDesignFile = pTruss->GetDesignFileName(pDoc);
        if (iGetProfileInt("Load_Trans", "Sup_No", -1, strDesignFile) > 0)
            continue;
        const CString strResult = pDoc->strGetZqiPath(pTruss->m_strMark);
        if (iGetProfileInt("Load_Trans", "Sup_No", -1, strResult) <= 0)
            continue;
        vCopyIniSection("Load_Trans", strResult, strDesignFile);
        vRemoveSupportList(pDoc->pGetLoadTransferMap(), pTruss->m_strDesignName);
        bChanged = true;
    }
    return bChanged;
}

CString strGetHoistZqpName(const CString& strName, CKapDoc* pDoc)
{
    if (pDoc == nullptr || !bUseHoistDesign2021() || !kvdesignstate::bTimeCaseLoadsName(strName, pDoc))
        return strName;
    return strName + "_0";
}

void vMapHoistZqpNames(CStringArray& aNames, CKapDoc* pDoc)
{
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        aNames[i] = strGetHoistZqpName(aNames[i], pDoc);
}

CString strGetZqpBaseName(const CString& strName, CKapDoc* pDoc)
{
    const int nUnderscore = strName.ReverseFind('_');
    if (nUnderscore < 0 || pDoc == nullptr || !bUseHoistDesign2021())
        return strName;
    const CString strBase = strName.Left(nUnderscore);
    return kvdesignstate::bTimeCaseLoadsName(strBase, pDoc) ? strBase : strName;
}

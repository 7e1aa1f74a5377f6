// Sections "Code" and "UK" of a member's design file: under which design
// code and options the member is designed, its wind input and a few
// code-specific member options. Read back, the project follows the file and
// the members whose basis changed lose their design.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "loads/RWindInput.h"
#include "app/TestFlags.h"
#include "designlink/TrussCounts.h"
#include "designlink/TrussMarks.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/DesignCodeFile.h"
#include "project/DesignCodeTests.h"
#include "runtime/Profile.h"
#include "truss/TrussAr.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RDesignState.h"
#include "trussdata/RExchangeSections.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace kvcode
{
constexpr UINT nSectionCode = 62676;
constexpr UINT nSectionUK = 64183;
constexpr UINT nKeyGirder = 64184;
constexpr UINT nKeyHipTankLoad = 64296;

int nGirderValue(const CRTruss& truss) { return truss.bHasReturn() ? 1 : 0; }

// The diagnostics of the read-back, shown only while developer test flag
// 42 is on.
void vDiagnose(const CString& strText)
{
    CWnd* pMain = AfxGetMainWnd();
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(pMain);
    if (pFlags != nullptr && pFlags->nGet(42) != 0)
        AfxMessageBox(strText);
}


} // namespace kvcode

void CRTruss::vExchangeCodeSection(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile)
{
    using namespace kvcode;
    if (pDoc == nullptr)
        return;
    const bool bWrite = nDirection != 0;
    const short nCode = pDoc->eDesignCode;
    const CString& strCode = strDesignText(nSectionCode);
    const CString& strUK = strDesignText(nSectionUK);
    bool bMemberChanged = false;
    bool bSubcodeChanged = false;
    // A write's keys, a few dozen with no read of the file between them, go
    // in runs of their sections: each single write looked for the file and
    // its section again and noted its change.
    std::optional<CProfileSectionWrites> writes;
    if (bWrite)
        writes.emplace(pszFile);

    // 1. The design code.
    if (bWrite)
        writes->vAddInt(strCode, strCode, int(nCode));
    else {
        const int nRead = iGetProfileInt(strCode, strCode, -1, pszFile);
        if (nRead != -1) {
            if (nRead != nCode) {
                vDiagnose("Changing code for " + m_strDesignName);
                bMemberChanged = true;
            }
            // Set even when unchanged: that reloads the code's data file.
            pDoc->vSetDesignCode(nRead);
        }
    }

    // 2. The member's own design basis. Nothing below changes the code or
    // the folders, so the code file's name made here serves the section.
    // The settings' keys join the section's run after what came before:
    // they read no key of the design file.
    const CString strCodeFile = pDoc->strGetCodeFile();
    if (m_CodeSettings.bExchangeDesignFile(bWrite, pszFile, strCodeFile, writes ? &*writes : nullptr))
        bMemberChanged = true;

    // 3. The inside wind value.
    if (m_aLoadValues.GetSize() == 0)
        m_aLoadValues.Add(0.0);
    if (bWrite)
        writes->vAddInt(strCode, "InsideWindVal", int(m_aLoadValues[0]));
    else {
        const CDesignKeyText strWind(strCode, "InsideWindVal", "", 80, pszFile);
        if (!strWind.bIsEmpty()) {
            const double dOld = m_aLoadValues[0];
            m_aLoadValues[0] = dReadAtof(strWind);
            if (std::fabs(m_aLoadValues[0] - dOld) > 1.0)
                bMemberChanged = true;
        }
    }

    // 4. The wind input of the calculators.
    if (bWrite) {
        CString strInput = "0";
        if (bWindFromCalculator(this, pDoc)) {
            const CRWindInput& w = *pDoc->pGetWindInput();
            if (nCode == 13 || nCode == 4)
                strInput.Format("1,%i,%i,%f", w.m_nTerrainMix + 1, w.m_nWindZone + 1, m_CodeSettings.dGetWind());
            else
                strInput.Format("1,%i,%f,%f,%f", w.m_nTerrainIndex + 1, w.m_dBasicSpeedVb, w.m_dHeightFirst,
                                w.m_dOrography);
        }
        writes->vAdd(strCode, "WindInput", strInput);
    }

    // 5. The building type, where the active document's code shows it.
    if (nGetCodeBuildingTypeShow() != 0) {
        if (bWrite)
            writes->vAddInt(strCode, "D6_NytLstTyp", int(m_nBuildingType));
        else {
            const int nType = iGetProfileInt(strCode, "D6_NytLstTyp", -1, pszFile);
            if (nType != -1)
                m_nBuildingType = short(nType);
        }
    }

    // 6. The Belgian subcode of FR is a one-way request of the design program.
    if (!bWrite && nCode == 9) {
        const CDesignKeyText strBelgium(strCode, "Belgium", "", 80, pszFile);
        if (std::atoi(strBelgium) == 1) {
            vDiagnose("Subcode Belgium");
            bWriteProfileString(strCode, "Belgium", nullptr, pszFile);
            bSubcodeChanged = true;
        }
    }

    // 7 and 8. The D6 2006 and NS 2008 options.
    auto vOptionFlag = [&](short nOnCode, LPCTSTR pszKey, int nFlag, LPCTSTR pszMessage) {
        if (nCode != nOnCode)
            return;
        if (bWrite) {
            writes->vAdd("CODE", pszKey, pDoc->bGetCommonFlag(nFlag) ? "1" : "0");
            return;
        }
        const CDesignKeyText strValue("CODE", pszKey, "", 80, pszFile);
        if (strValue.bIsEmpty())
            return;
        const int nValue = std::atoi(strValue) != 0 ? 1 : 0;
        if (nValue != (pDoc->bGetCommonFlag(nFlag) ? 1 : 0)) {
            vDiagnose(pszMessage + m_strDesignName);
            bSubcodeChanged = true;
        }
        pDoc->pGetCommon()->vSetFlag(nFlag, nValue);
    };
    vOptionFlag(14, "D6_2006", 7, "Subcode D6:2006 changed for ");
    vOptionFlag(2, "NS_2008", 23, "Subcode NS:2008 changed for ");

    // 9. The girder flag.
    const CString& strGirder = strDesignText(nKeyGirder);
    if (bWrite)
        writes->vAddInt(strUK, strGirder, nGirderValue(*this));
    else {
        const CDesignKeyText strValue(strUK, strGirder, "", 80, pszFile);
        if (!strValue.bIsEmpty())
            m_bHasReturn = std::atoi(strValue) != 0 ? 1 : 0;
    }

    // 10. The Eire option of the UK code.
    if (nCode == 3) {
        if (bWrite)
            writes->vAdd(strUK, "Eire", pDoc->nGetCommonInt(80) != 0 ? "1" : "0");
        else {
            const CDesignKeyText strValue(strUK, "Eire", "", 80, pszFile);
            if (!strValue.bIsEmpty()) {
                const int nValue = std::atoi(strValue);
                if (nValue != pDoc->nGetCommonInt(80)) {
                    vDiagnose("Subcode Eire changed for " + m_strDesignName);
                    bSubcodeChanged = true;
                }
                pDoc->vSetCommonInt(80, nValue);
            }
        }
    }

    // 11. The hip tank load.
    if (bWrite) {
        if (bIsUKCode(nCode) && m_Type.bIsHipGroup())
            writes->vAddInt(strUK, strDesignText(nKeyHipTankLoad), int(pDoc->nGetCommonInt(65)));
        else
            writes->vAdd(strUK, strDesignText(nKeyHipTankLoad), nullptr);
    }

    // 12. The overhang keys of the UK and SA codes.
    if (bIsUKOrSACode(pDoc)) {
        if (bWrite) {
            writes->vAddInt(strUK, "OvhActive", int(m_bOverhangActive));
            const CKapDoc* pActive = pGetActiveDoc();
            const bool bActiveUKOrSA = pActive != nullptr && bIsUKOrSACode(pActive);
            writes->vAddInt(strUK, "OvhCutoff", bActiveUKOrSA && m_bAllowCutOff ? 1 : 0);
        }
        else {
            const int nCutOff = iGetProfileInt(strUK, "OvhCutoff", -1, pszFile);
            if (nCutOff != -1)
                m_bAllowCutOff = nCutOff != 0 ? 1 : 0;
        }
    }

    // 13 and 14. The location decides whether the small-building flag applies.
    CString strLocation = m_CodeSettings.strGetClassification();
    if (bWrite)
        writes->vAdd(strUK, "Location", strLocation);
    else {
        const CDesignKeyText strRead(strUK, "Location", "", 80, pszFile);
        if (!strRead.bIsEmpty())
            strLocation = strRead;
    }
    if (strLocation.CompareNoCase("NotSet") == 0) {
        if (bWrite)
            writes->vAddInt(strUK, "SmallBuilding", m_bSmallBuilding ? 1 : 0);
        else {
            const CDesignKeyText strValue(strUK, "SmallBuilding", "", 80, pszFile);
            if (!strValue.bIsEmpty())
                m_bSmallBuilding = std::atoi(strValue) != 0 ? 1 : 0;
        }
    }
    else {
        m_bSmallBuilding = 0;
        if (bWrite)
            writes->vAdd(strUK, "SmallBuilding", "0");
    }

    // 15. The plasterboard ceiling.
    if (bWrite) {
        writes->vAddInt(strUK, "PlasterBoard", m_bPlasterBoard ? 1 : 0);
        if (m_bPlasterBoard)
            writes->vAddDouble(strUK, "PlastBoardLoad", m_dPlasterBoardLoad);
        writes->bWrite();
    }

    // 16. Members whose design basis changed need their design again.
    CStringArray aMarks;
    if (bMemberChanged) {
        vResetDesignState();
        aMarks.Add(m_strMark);
    }
    if (bSubcodeChanged) {
        CRTrussAr* pAll = pDoc->pGetAllTrussAr();
        vResetDesignStates(*pAll);
        vGetTrussMarks(*pAll, aMarks);
    }
    if (aMarks.GetSize() > 0)
        vRefreshDesignStateInLists(pDoc, aMarks);
}

void CRTruss::vWriteGirderKey(CKapDoc* pDoc) const
{
    using namespace kvcode;
    // Asked of every member a script lays out, most of them without a
    // design file yet: the texts are made only for files to write.
    CStringArray aFiles;
    vGetDesignFilesOnDisk(*this, pDoc, aFiles);
    if (aFiles.GetSize() == 0)
        return;
    CString strValue;
    strValue.Format("%d", nGirderValue(*this));
    vWriteDesignKeyInto(aFiles, strDesignText(nSectionUK), strDesignText(nKeyGirder), strValue);
}

int CRTruss::nGirderKeyInFile(CKapDoc* pDoc) const
{
    using namespace kvcode;
    const CDesignKeyText strValue(strDesignText(nSectionUK), strDesignText(nKeyGirder), "", 80,
                                  GetDesignFileName(pDoc));
    if (strValue.bIsEmpty())
        return -1;
    return std::atoi(strValue) != 0 ? 1 : 0;
}

bool CRTruss::bGiveGirderToDesignSharers(CKapDoc* pDoc, const CRTrussAr& aChanged)
{
    if (aChanged.GetSize() == 0)
        return false;
    CRTrussAr& aAll = *pDoc->pGetAllTrussAr();
    std::vector<CString> aFiles(size_t(aAll.GetSize()));
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (const CRTruss* pTruss = aAll.pGetTruss(i))
            aFiles[size_t(i)] = pTruss->GetDesignFileName(pDoc);
    bool bAny = false;
    for (INT_PTR k = 0; k < aChanged.GetSize(); ++k)
    {
        const CRTruss* pChanged = aChanged.pGetTruss(k);
        const CString strFile = pChanged->GetDesignFileName(pDoc);
        if (strFile.IsEmpty())
            continue;
        for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
            if (CRTruss* pOther = aAll.pGetTruss(i); pOther != nullptr && pOther != pChanged &&
                pOther->bHasReturn() != pChanged->bHasReturn() && aFiles[size_t(i)].CompareNoCase(strFile) == 0)
            {
                pOther->vSetHasReturn(pChanged->bHasReturn());
                bAny = true;
            }
    }
    return bAny;
}

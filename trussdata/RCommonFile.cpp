// The project's common file "general.zqi": the project-wide design
// settings every member shares, rewritten with every full exchange of a
// member; read back, the few keys the design program or the user change.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "bracing/RBattenData.h"
#include "bracing/RBraceSettings.h"
#include "designlink/TrussCounts.h"
#include "loads/RWindInput.h"
#include "platform/afx/AfxColl.h"
#include "printing/NumberText.h"
#include "printing/PathHelpers.h"
#include "project/DesignCodeDefaults.h"
#include "project/DesignCodeTests.h"
#include "runtime/Profile.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RDesignValues.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RExchangeSections.h"
#include "trussprops/RTrussAttic.h"

#include <cmath>
#include <cstdlib>

namespace kvcommon
{
void vWriteStrongbackSize(CKapDoc* pDoc, CProfileSectionWrites& writes)
{
    double dDepth = 0.0, dWidth = 0.0;
    CString strGrade;
    pDoc->pGetBraceSettings()->vGetStrongback(dDepth, dWidth, strGrade);
    vAddDesignFormat(writes, "Tralvek", "SB_dim", "%f,%f,%s", dDepth, dWidth, (LPCTSTR)strGrade);
}

// One row per roof covering, numbered from 1 and carrying its index from 0.
void vWriteBattenRows(CKapDoc* pDoc, CProfileSectionWrites& writes)
{
    writes.vAddInt("Bracing", "BattenInfo", BATTEN_KINDS);
    for (int i = 0; i < BATTEN_KINDS; ++i) {
        const CRBattenData* p = pDoc->pGetBattenData(i);
        if (p == nullptr)
            continue;
        vAddDesignFormat(writes, "Bracing", CDesignText("BattenInfo_%i", i + 1), "%i,%f,%f,%f,%f,%f,%f,%f", i,
                         p->dAWidth, p->dAHeight, p->dBWidth, p->dBHeight, p->dM1, p->dM2, p->dM3);
    }
}

const int aChipBoard[] = {146, 147, 148};
const int aPlasterBoard[] = {149, 150, 151};

void vStoreBoardValue(CKapDoc* pDoc, int nSetting, int nValue)
{
    const bool bValid = CRTrussAttic::bIsValidAtticValue(short(nValue), nSetting) && nValue == short(nValue);
    pDoc->pGetCommon()->vSetReal(nSetting, bValid ? nValue : CRTrussAttic::nGetDefault(nSetting));
}

// A missing or empty key leaves the stored values, but not ones outside
// their range.
void vCheckBoardValues(CKapDoc* pDoc, const int* pBoards)
{
    for (int i = 0; i < 3; ++i)
        vStoreBoardValue(pDoc, pBoards[i], int(pDoc->dGetCommonReal(pBoards[i])));
}

void vReadAtticBoards(CKapDoc* pDoc, LPCTSTR pszFile)
{
    CDesignKeyItems aItems;
    const int nChip = aItems.nRead("Attic_EC5", "ChipBoard", "", 80, pszFile, CDesignKeyItems::eTrimmed);
    if (nChip == 0)
        vCheckBoardValues(pDoc, aChipBoard);
    for (int i = 0; i < nChip && i < 3; ++i)
        vStoreBoardValue(pDoc, aChipBoard[i], short(std::atoi(aItems[i])));
    const int nPlaster = aItems.nRead("Attic_EC5", "PlasterBoard", "", 80, pszFile, CDesignKeyItems::eTrimmed);
    if (nPlaster == 0)
        vCheckBoardValues(pDoc, aPlasterBoard);
    const int anToBoard[] = {0, 1, -1, 2};
    for (int i = 0; i < nPlaster && i < 4; ++i) {
        if (anToBoard[i] < 0)
            pDoc->vSetCommonInt(330, std::atoi(aItems[i]) != 0 ? 1 : 0);
        else
            vStoreBoardValue(pDoc, aPlasterBoard[anToBoard[i]], short(std::atoi(aItems[i])));
    }
}

void vReadPlateTolerance(CKapDoc* pDoc, LPCTSTR pszFile)
{
    double v = dReadAtof(CDesignKeyText("General", "PlateTolerance", "-1", 80, pszFile));
    if (v != -1.0) {
        const CKapDoc* pActive = pGetActiveDoc();
        const double dMin = dCodeDefault5Or10(pActive != nullptr ? pActive->eDesignCode : pDoc->eDesignCode);
        v = std::max(v, dMin);
    }
    const double dOld = pDoc->dGetCommonReal(139);
    if (std::fabs(v - dOld) <= 0.01)
        return;
    pDoc->pGetCommon()->vSetReal(139, v);
    if (v == -1.0 || dOld == -1.0)
        return;
    vResetDesignStates(*pDoc->pGetAllTrussAr());
}
} // namespace kvcommon

void CRTruss::vExchangeProjectFile(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile)
{
    using namespace kvcommon;
    if (pDoc == nullptr)
        return;
    const CKapDoc* pActive = pGetActiveDoc();
    const short nActiveCode = pActive != nullptr ? pActive->eDesignCode : pDoc->eDesignCode;
    if (nDirection == 0) {
        pDoc->pGetCommon()->vSetText(25, strReadDesignKey("General", "OutputLanguage", "", 80, pszFile));
        const int nLocal = iGetProfileInt("General", "LocalFiles", -1, pszFile);
        if (nLocal != -1)
            pDoc->vSetCommonInt(227, nLocal);
        vReadPlateTolerance(pDoc, pszFile);
        vReadAtticBoards(pDoc, pszFile);
        return;
    }

    auto nInt = [pDoc](int n) { return int(pDoc->nGetCommonInt(n)); };
    auto dReal = [pDoc](int n) { return pDoc->dGetCommonReal(n); };
    // Every key below is made from the project in memory: the keys of each
    // run of one section go in one write, the helpers' keys too, since a
    // single write finds the file, its section and its key again each time.
    CProfileSectionWrites writes(pszFile);
    auto vFormat = [&writes](LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszFormat, auto... values) {
        vAddDesignFormat(writes, pszSection, pszKey, pszFormat, values...);
    };
    auto vInt = [&writes](LPCTSTR pszSection, LPCTSTR pszKey, int nValue) { writes.vAddInt(pszSection, pszKey, nValue); };
    auto vText = [&writes](LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue) {
        writes.vAdd(pszSection, pszKey, pszValue);
    };

    vText("General", "OutputLanguage", pDoc->strGetCommonText(25));
    vText("General", "LockPrinting", pActive != nullptr && pActive->bDesignWasDeleted() ? "1" : "0");
    vFormat("General", "ActiveFile", "%i", nInt(78));
    vFormat("General", "FileCfg", "%i", nInt(79));
    vFormat("General", "LocalFiles", "%i", nInt(227));
    vText("General", "FromTemplate", pDoc->strGetTemplateName());
    CString strFolder, strTitle, strExtension;
    if (pActive != nullptr)
        vSplitPath(pActive->GetPathName(), strFolder, strTitle, strExtension);
    vText("General", "ProjectName", strTitle);
    if (nInt(140) != 0)
        vFormat("General", "TransCost", "%f", dReal(61));
    else
        vText("General", "TransCost", "-1");
    vText("General", "Prefix", bIsUKCode(pDoc->eDesignCode) ? (LPCTSTR)pDoc->strGetCommonText(9) : nullptr);
    vFormat("General", "IntLayout", "%d", nInt(196));
    vFormat("General", "IntStab", "%d", pDoc->bGetCommonFlag(3) ? 1 : 0);
    vFormat("AutoNew", "HipTcMatch", "%i", nInt(86));
    vFormat("AutoNew", "HipMonoTcMatch", "%i", nInt(87));
    vFormat("AutoNew", "HipUseTCL", "%i", nInt(89));
    vFormat("AutoNew", "HipFlip", "%i", nInt(150));
    vFormat("AutoNew", "HipMonoIncBC", "%i", nInt(181));
    vFormat("AutoNew", "HipMonoSqTop", "%i", pActive != nullptr && pActive->nGetCommonInt(55) != 0 ? nInt(251) : 0);
    if (nInt(263) != 0)
        vFormat("AutoNew", "SmallSpanBC", "%.2f,%d", dReal(96), int(dReal(97)));
    else
        vText("AutoNew", "SmallSpanBC", "0");
    if (nInt(90) != 0)
        vFormat("AutoFit", "HipOpenLim", "%.1f,%.1f,%.1f", dReal(43), dReal(44), dReal(45));
    else
        vText("AutoFit", "HipOpenLim", "0");
    vFormat("AutoFit", "Stub", "%f,%f,%i,%i,%i", dReal(46), dReal(47), nInt(97), nInt(98), nInt(99));
    vFormat("AutoFit", "IntSup", "%i,%i,%f,%i,%i,%f", nInt(103), nInt(105), dReal(49), nInt(104), nInt(106),
            dReal(50));
    vFormat("AutoFit", "HipCutSet", "%f,%i,%i", dReal(67), nInt(166), nInt(167));
    vFormat("AutoFit", "ValleyWeb", "%i,%f", nInt(110), dReal(53));
    vFormat("AutoFit", "SpandrelWeb", "%d,%.2f", nInt(232), dReal(77));
    vFormat("AutoFit", "HipSmartWeb", "%d", nInt(142) == 1 ? 0 : nInt(177));
    vFormat("AutoFit", "HipSmartSplice", "%d", nInt(142) == 1 ? 0 : nInt(228));
    vFormat("General", "TrussNoPly", "%d", nGetFamilyQuantity(pDoc->eDesignCode, *pDoc->pGetAllTrussAr(), 0));
    vFormat("General", "NoPro", "%d", nInt(155));
    vFormat("Version", "NewRes", "%d", nInt(191));
    if (nInt(234) != 0)
        vFormat("AutoFit", "RaiseSupNotch", "%.2f", dReal(80));
    else
        vText("AutoFit", "RaiseSupNotch", "-1");
    pDoc->pGetDimensions()->vWriteJoistSection(writes, *this, pDoc);
    vFormat("Tralvek", "MaxWidth", "%d,%d", nInt(252) == 0 ? 122 : nInt(252), nInt(256) == 0 ? 97 : nInt(256));
    vFormat("Tralvek", "MinBlockThickness", "%d", nInt(347) == 0 ? 35 : nInt(347));
    vWriteStrongbackSize(pDoc, writes);
    vInt("Tralvek", "SpanLimitSB", nInt(322));
    if (!bIsEurocodeGBOrIS(nActiveCode)) {
        vInt("Tralvek", "DeflectionLimit", nInt(268));
        if (nInt(319) != 0)
            vInt("Tralvek", "DeflectionLimitEC5", nInt(317));
        vInt("Tralvek", "QvnEC5Vibration", nInt(319));
    }
    else {
        vInt("Tralvek", "DeflectionLimitEC5", nInt(344));
        vInt("Tralvek", "DeflectionLimit", nInt(343));
        vInt("Tralvek", "QvnEC5Vibration", nInt(342) == 0 ? 1 : 0);
        vInt("Tralvek", "ApplyInstantaneousLimit", nInt(355));
        vFormat("Tralvek", "InstantaneousLimit", "%.02f,%d", dReal(164), nInt(365));
        vFormat("Tralvek", "SolidInstantaneousLimit", "%.02f", dReal(165));
    }
    vWriteProjectBracingSizes(pDoc, writes);
    vWriteBattenRows(pDoc, writes);
    if (m_Type.m_nFamily == 8 || nActiveCode == 109 || nActiveCode == 112) {
        vFormat("Tralvek", "ChipBoard", "%.0f,%f,%i,%.0f", dReal(128), dReal(129), nInt(310), dReal(130));
        vFormat("Tralvek", "PlasterBoard", "%.0f,%f,%i,%.0f", dReal(141), dReal(142), nInt(318), dReal(143));
    }
    if (bIsEurocodeGBOrIS(nActiveCode)) {
        vFormat("Attic_EC5", "PlasterBoard", "%.0f,%.0f,%d,%.0f", dReal(149), dReal(150), nInt(330), dReal(151));
        vFormat("Attic_EC5", "ChipBoard", "%.0f,%.0f,%.0f", dReal(146), dReal(147), dReal(148));
    }
    vText("General", "PlateTolerance", strFormatDouble(dReal(139), 3));
    const CRWindInput* pWind = pDoc->pGetWindInput();
    vInt("WindAndSnow", "WindZone", bWindFromCalculator(nullptr, pDoc) ? pWind->m_nWindZone : -1);
    vInt("WindAndSnow", "Mischkategorie", pWind->m_nTerrainMix);
    vInt("WindAndSnow", "SnowZone", nInt(267));
    vInt("WindAndSnow", "Altitude", nInt(179));
    vText("WindAndSnow", "Location", pDoc->strGetCommonText(26));
    vInt("MetalworkOptions", "MinDepthLMMasonryHanger", nInt(358));
    vInt("MetalworkOptions", "AllowSlideShoes", nInt(360));
}

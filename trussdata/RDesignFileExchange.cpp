// The one road by which a member's data reaches the truss design program
// and the program's changes come back: the member's design file and the
// project's common file, section by section in a fixed order.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "designlink/TrussCounts.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussSelection.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxWin.h"
#include "printing/PathHelpers.h"
#include "project/DesignCodeTests.h"
#include "runtime/Profile.h"
#include "loads/WindCalc.h"
#include "trussdata/RDesignState.h"
#include "trussdata/RExchangeSections.h"

#include <optional>

namespace kvexchange
{
constexpr UINT nUnsupportedMessage = 64621;

bool bIsAtticBoardCode(short nCode) { return bIsEurocodeGBOrIS(nCode); }

void vWarnUnsupportedSupports(CRTruss& truss, CKapDoc* pDoc)
{
    CObArray aSame;
    vGetTrussesByZqpName(*pDoc->pGetTrussAr(), truss.m_strDesignName, aSame);
    bool bUnsupported = false;
    for (INT_PTR i = 0; i < aSame.GetSize() && !bUnsupported; ++i)
        if (auto* pOther = dynamic_cast<CRTruss*>(aSame[i]))
            bUnsupported = pOther->pGetAuxData()->m_aOpenSupports.GetSize() > 0;
    if (!bUnsupported)
        return;
    CString strFormat, strMessage;
    strFormat.LoadString(nUnsupportedMessage);
    strMessage.Format(strFormat, (LPCTSTR)truss.m_strDesignName);
    vShowWarningOnce(pDoc, 148, strMessage, nullptr, 48);
}

// The calculator's pressure of the project, made once per written
// exchange: the code section and the common file both ask, and the model's
// height it follows is measured over every wall and roof plane. Writing
// changes neither them nor the wind inputs; a read-back may.
struct SKeptWind
{
    int nScopes = 0;
    const CKapDoc* pDoc = nullptr;
    bool bKnown = false;
    bool bCalculated = false;
    float fPressure = 0.0f;
};
thread_local SKeptWind t_wind;

class CKeptWindScope
{
public:
    CKeptWindScope() { ++t_wind.nScopes; }
    ~CKeptWindScope()
    {
        if (--t_wind.nScopes == 0)
            t_wind.bKnown = false;
    }
    CKeptWindScope(const CKeptWindScope&) = delete;
    CKeptWindScope& operator=(const CKeptWindScope&) = delete;
};
} // namespace kvexchange

bool bWindFromCalculator(const CRTruss* pTruss, CKapDoc* pDoc)
{
    kvexchange::SKeptWind& kept = kvexchange::t_wind;
    if (kept.nScopes == 0)
        return bWindPressureMatches(pDoc, pTruss, false);
    if (!kept.bKnown || kept.pDoc != pDoc) {
        kept.bCalculated = bCalcProjectWindPressure(pDoc, kept.fPressure, false);
        kept.pDoc = pDoc;
        kept.bKnown = true;
    }
    return kept.bCalculated && bCalculatedWindMatches(pDoc, pTruss, false, kept.fPressure);
}

// The job folder of an opened package ends in a backslash: a doubled one
// would name the file apart from its open cache entry, and every read of
// it then waits for the cache's lock.
CString strGetExchangeCommonFile(const CKapDoc* pDoc)
{
    // Every truss's exchange names the file, a house's open thousands of
    // times over one job folder: the name is made once for the folder and
    // handed out as one shared text, which a recalled read of the file
    // knows by its place.
    struct SKept
    {
        bool bMade = false;
        CString strFolder, strFile;
    };
    thread_local SKept t_kept;
    const CString strFolder = pDoc->strGetJobFolder();
    if (!t_kept.bMade || strFolder.Compare(t_kept.strFolder) != 0) {
        t_kept.strFile = strCombinePath(strFolder, "general.zqi");
        t_kept.strFolder = strFolder;
        t_kept.bMade = true;
    }
    return t_kept.strFile;
}

void CRTruss::vWriteDesignFile(CKapDoc* pDoc, int nDirection, UINT nOptions, int bKeepPlies)
{
    using namespace kvexchange;
    if (pDoc == nullptr)
        return;
    // Writing renames no truss; reading a file back may.
    std::optional<CRDesignWriteBurst> names;
    if (nDirection != 0)
        names.emplace();
    CString strMainName;
    const CString strFile = strMainDesignFileOf(*this, pDoc, strMainName);
    // A mark's file is named as a design's: where the mark is the design's
    // name, as for nearly every truss of a house, it is the design's file.
    const CString strMarkFile = m_strMark == strMainName ? strFile : GetMarkDesignFileName(pDoc);
    const CKapDoc* pActive = pGetActiveDoc();
    const short nActiveCode = pActive != nullptr ? pActive->eDesignCode : pDoc->eDesignCode;
    CGOpenProfiles profiles(strFile, 2);
    if (strMarkFile != strFile)
        profiles.vAdd(strMarkFile, 2);
    const CString strCommonFile = strGetExchangeCommonFile(pDoc);
    // The common file takes some sixty keys from every truss's write: each
    // straight to disk would rewrite the whole file as often.
    if ((nOptions & 1) == 0 && nDirection != 0)
        profiles.vAdd(strCommonFile, 2);
    // The trusses of a mark read the same file one after the other, each
    // asking the same keys in the same order, and some of the common file's.
    std::optional<CProfileReadRecall> recall;
    if (nDirection == 0)
        recall.emplace(strFile, strCommonFile);

    if ((nOptions & 1) != 0) {
        if (nDirection != 0) {
            vWriteQuantityKeys(pDoc, strFile, nOptions);
            vWriteLinkKeys(pDoc, nDirection, strFile, nOptions);
        }
        return;
    }

    std::optional<CKeptWindScope> wind;
    if (nDirection != 0)
        wind.emplace();
    else
        t_wind.bKnown = false;
    if (CRPendingTrussUpdates* pPending = pDoc->pGetPendingTrussUpdates())
        pPending->vRemoveTruss(this);
    vExchangeGeneralSection(pDoc, nDirection, strFile, nOptions, bKeepPlies);
    vExchangeCodeSection(pDoc, nDirection, strFile);
    vExchangeTextSection(nDirection, strFile);
    vExchangeLoadSection(pDoc, nDirection, strFile);
    if (nDirection != 0)
        vWriteHoistSection(pDoc, strFile);
    vExchangeGeometrySection(pDoc, nDirection, strFile, strMarkFile);
    vExchangeLoadTransfer(pDoc, nDirection, strFile);
    vExchangeTimberActivity(pDoc, nDirection, strFile, nOptions);
    vExchangeProjectFile(pDoc, nDirection, strCommonFile);
    vWriteLinkKeys(pDoc, nDirection, strFile, 0);
    vExchangeBracingSection(pDoc, nDirection, strFile);
    vWriteWindBraceKeys(pDoc, nDirection, strFile);
    vExchangeProfit(nDirection, strFile);
    vWriteSpandrelLadders(pDoc, nDirection, strFile);
    if (nDirection != 0 && m_Type.m_nFamily == 10)
        vWriteFloorTrussSection(pDoc, nDirection, strFile);
    if (m_Type.m_nFamily == 8 || m_bJoistAttic != 0)
        vExchangeJoistSection(pDoc, nDirection, strFile);
    if (nDirection != 0)
        vWriteDormerSections(pDoc, nDirection, strFile);
    if (nDirection != 0 && m_Type.m_nFamily == 11)
        vWriteRimJoistData(nDirection, strFile);
    if (bIsAtticBoardCode(nActiveCode))
        vExchangeAtticBoards(nDirection, strFile);
    vWriteJoistTrimmer(pDoc, nDirection, strFile);
    vExchangeLadder(nDirection == 1, strFile);

    const bool bNoSupportWarning = pDoc->nGetCommonInt(148) != 0;
    if (nDirection != 0) {
        if (!bNoSupportWarning)
            vWarnUnsupportedSupports(*this, pDoc);
        vWarnCircularLoads(*this, pDoc);
        vWriteTimeCases(pDoc, strFile);
        vWriteSupportSection(strFile);
    }
}

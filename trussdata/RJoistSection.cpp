// Section "Tralvek" of the design file of a metal-web joist, or of an
// attic truss built with the joist product: the product options, read back
// with the project's defaults for keys the file lacks.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "designlink/DesignProgramState.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/AfxColl.h"
#include "runtime/Profile.h"
#include "trussdata/RDesignFileText.h"
#include "walls/ROpening.h"

#include <cstdlib>

namespace kvjoist
{
// Moves a joist's product options between the member and its design file, in the direction the
// caller picks. Writing puts out the member's own options together with values worked out on the
// spot from the project and its openings, and then returns early. Reading takes each option from
// the file with a project setting as its fallback, while the two end pairs stay as they are if the
// file lacks them. The auxiliary data handles the strongback crossings in both directions.
constexpr LPCTSTR pszSection = "Tralvek";

// Stops at the first opening that names the member as trimming; array entries of another class
// fail the cast and are skipped.
bool bTrimsAnOpening(CKapDoc* pDoc, const CRTruss& truss)
{
    CRObAr& aOpenings = *pDoc->pGetOpeningAr();
    for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
        if (auto* pOpening = dynamic_cast<CROpening*>(aOpenings.GetAt(i)); pOpening != nullptr &&
                                                                            pOpening->bIsTrimmingMember(&truss))
            return true;
    return false;
}

// Folds any nonzero value to 1, so -1 or 2 comes out as 1.
int nFlag(int nValue) { return nValue != 0 ? 1 : 0; }
} // namespace kvjoist

void CRTruss::vExchangeJoistSection(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile)
{
    using namespace kvjoist;
    // Attic trusses pass on their joist flag whatever their family; for other members nothing is
    // read or written.
    if (pDoc == nullptr || (m_Type.m_nFamily != 8 && m_bJoistAttic == 0))
        return;
    // Any nonzero direction writes; zero falls through to the reading half.
    if (nDirection != 0) {
        bWriteDesignFormat(pszSection, "LMWebType", pszFile, "%d", nGetJoistWebType());
        bWriteDesignFormat(pszSection, "UseLMWebs", pszFile, "%d", m_bUseLMWebs);
        bWriteDesignFormat(pszSection, "BottomToTopWebbing", pszFile, "%d", m_bBottomToTopWebbing);
        bWriteDesignFormat(pszSection, "AlternateWeb", pszFile, "%d", m_bAlternateWeb);
        bWriteProfileInt(pszSection, "InternalSupportType", m_nInternalSupportType, pszFile);
        bWriteDesignFormat(pszSection, "AddThinWebs", pszFile, "%d", m_nAddThinWebs);
        bWriteDesignFormat(pszSection, "HornDistance", pszFile, "%d", m_nHornDistance);
        bWriteDesignFormat(pszSection, "BCInset", pszFile, "%f", m_dBCInset);
        bWriteProfileInt(pszSection, "SpanLimitSB", m_nSpanLimitSB, pszFile);
        bWriteProfileInt(pszSection, "SpanLimitTwoSB", m_nSpanLimitTwoSB, pszFile);
        bWriteDesignFormat(pszSection, "WebStrengthening", pszFile, "%d", int(m_nWebStrengthening[0]));
        bWriteDesignFormat(pszSection, "SingleChaseVertical", pszFile, "%d", nFlag(m_bSingleChaseVertical));
        bWriteDesignFormat(pszSection, "PlateAllVertical", pszFile, "%d", nFlag(m_bPlateAllVertical));
        bWriteProfileInt(pszSection, "GirderFixing", m_bGirderFixing, pszFile);
        // End types count from 0 in memory and from 1 in the file: types 0 and 2 are written as
        // "1,3". The reading half subtracts the 1 again, so both places must change together.
        bWriteDesignFormat(pszSection, "End", pszFile, "%d,%d", nGetEndType(0) + 1, nGetEndType(1) + 1);
        bWriteDesignFormat(pszSection, "RafterEnd", pszFile, "%d,%d", m_nRafterEnd[0] + 1, m_nRafterEnd[1] + 1);
        bWriteDesignFormat(pszSection, "EndNum", pszFile, "%d", int(pDoc->nGetCommonInt(264)));
        // Worked out from the openings at each write and not read back below, so an edit to this
        // key in the file does not reach the member.
        bWriteDesignFormat(pszSection, "TrimmingJoist", pszFile, "%d", bTrimsAnOpening(pDoc, *this) ? 1 : 0);
        // The crossings of strongback bridging the design program is to see.
        pGetAuxData()->vWriteStrongbacks(this, pszFile);
        bWriteDesignFormat(pszSection, "MaxFloorDeflectionPercent", pszFile, "%.1f", pDoc->dGetCommonReal(160));
        return;
    }

    // A type the joist product does not make, stored or derived, reads as 0.
    vSetJoistWebType(nGetLMWebType(pszSection, pszFile, pGetActiveDoc() != nullptr ? pDoc : nullptr));
    // Exactly 1 switches this option on, as with the next two; a stored 2 reads as off, whereas
    // the options passed through nFlag would take it as on.
    m_bUseLMWebs = iGetProfileInt(pszSection, "UseLMWebs", pDoc->nGetCommonInt(326), pszFile) == 1 ? 1 : 0;
    m_bBottomToTopWebbing =
        iGetProfileInt(pszSection, "BottomToTopWebbing", pDoc->nGetCommonInt(327), pszFile) == 1 ? 1 : 0;
    m_bAlternateWeb =
        iGetProfileInt(pszSection, "AlternateWeb", pDoc->bGetCommonFlag(30) ? 1 : 0, pszFile) == 1 ? 1 : 0;
    // Serves as the fallback for the next key: InternalSupportType wins if present, then
    // MultiWebBlocks, then the project's setting. It must therefore be read first.
    const int nMultiWebBlocks = iGetProfileInt(pszSection, "MultiWebBlocks", pDoc->nGetCommonInt(329), pszFile);
    m_nInternalSupportType = iGetProfileInt(pszSection, "InternalSupportType", nMultiWebBlocks, pszFile);
    m_nAddThinWebs = iGetProfileInt(pszSection, "AddThinWebs", pDoc->nGetCommonInt(145), pszFile);
    m_nHornDistance = iGetProfileInt(pszSection, "HornDistance", pDoc->nGetCommonInt(332), pszFile);
    m_dBCInset = dGetProfileDouble(pszSection, "BCInset", pDoc->dGetCommonReal(105), pszFile);
    m_nWebStrengthening[0] =
        short(iGetProfileInt(pszSection, "WebStrengthening", pDoc->nGetCommonInt(346), pszFile));
    m_bSingleChaseVertical = BYTE(
        nFlag(iGetProfileInt(pszSection, "SingleChaseVertical", pDoc->bGetCommonFlag(36) ? 1 : 0, pszFile)));
    m_bPlateAllVertical =
        BYTE(nFlag(iGetProfileInt(pszSection, "PlateAllVertical", pDoc->bGetCommonFlag(39) ? 1 : 0, pszFile)));
    m_bGirderFixing = BYTE(nFlag(iGetProfileInt(pszSection, "GirderFixing", pDoc->nGetCommonInt(363), pszFile)));
    CStringArray aItems;
    // With fewer than two items both ends keep their present types, so a missing key changes
    // nothing. "1,3" gives types 0 and 2; an item that is not a number converts to 0 and gives -1.
    if (nSplitDesignItems(strReadDesignKey(pszSection, "End", "", 100, pszFile), aItems) >= 2) {
        vSetEndType(0, std::atoi(aItems[0]) - 1);
        vSetEndType(1, std::atoi(aItems[1]) - 1);
    }
    if (nSplitDesignItems(strReadDesignKey(pszSection, "RafterEnd", "", 100, pszFile), aItems) >= 2) {
        m_nRafterEnd[0] = std::atoi(aItems[0]) - 1;
        m_nRafterEnd[1] = std::atoi(aItems[1]) - 1;
    }
    // What the design program chose for the crossings joins the layout's own.
    pGetAuxData()->vReadStrongbacks(this, pszFile);
}

// The bracing, attic-board, dormer and floor-truss sections of a member's
// design file.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "loads/RTrussAuxData.h"
#include "project/DesignCodeTests.h"
#include "runtime/Profile.h"
#include "runtime/SplitText.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RDesignValues.h"
#include "trussprops/RTrussAttic.h"

#include <cstdlib>

namespace
{
// The design frame starts where the design program put the origin; stations
// along the member are measured from the plan outline and shifted by it.
double dDesignFrameOffset(const CRTruss& truss, LPCTSTR pszFile)
{
    // The shift is the second item of Origin: "120,35.5" gives 35.5. An origin mode of 0 or a text
    // with fewer than two items gives 0.
    CStringArray aItems;
    vSplitByChar(strReadDesignKey("Geo_ZOL", "Origin", "0,0", 256, pszFile), ',', aItems, TRUE);
    if (truss.m_nOriginMode != 0 && aItems.GetSize() >= 2)
        return std::atof(aItems[1]);
    return 0.0;
}

// Writes one numbered entry for each strongback that crosses the truss: its distance from the
// first outline point plus the frame offset, then its side.
void vWriteStrongbacks(CRTruss& truss, CKapDoc* pDoc, LPCTSTR pszFile)
{
    const double dOffset = dDesignFrameOffset(truss, pszFile);
    int n = 0;
    CRObAr& aBraces = *pDoc->pGetBraceAr();
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
    {
        const auto* pBrace = dynamic_cast<const CRBrace*>(aBraces.GetAt(i));
        if (pBrace == nullptr || pBrace->nGetType() != BRACE_STRONGBACK)
            continue;
        CGLine line;
        pBrace->GetLine(line);
        CGPoint ptCross;
        if (!truss.bCrossesExtentLine(line, ptCross))
            continue;
        CGPoint aOutline[6];
        int nOutline = 0;
        truss.vGetPlanOutline(aOutline, &nOutline);
        if (nOutline < 1)
            continue;
        CString strKey;
        // The number advances only here, after every skip, so the keys run without gaps. If only
        // the braces at 0, 2 and 5 pass, they become StrBracing_0 to StrBracing_2 and the count is
        // 3.
        strKey.Format("StrBracing_%d", n++);
        bWriteDesignFormat("Bracing", strKey, pszFile, "%.2f,%d", ptCross.dDist(aOutline[0]) + dOffset,
                           pBrace->nGetStrongbackSide());
    }
    // Without a crossing the count of an earlier exchange stays with its
    // entries, so the two never disagree.
    if (n > 0)
        bWriteProfileInt("Bracing", "StrBraceNo", n, pszFile);
}

// The non-empty items between commas; runs of commas count as one.
void vBoardItems(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszFile, CStringArray& aItems)
{
    // Positions in the result count non-empty items only: "10,,20" gives 10 at index 0 and 20 at
    // index 1.
    CStringArray aAll;
    vSplitByChar(strReadDesignKey(pszSection, pszKey, "", 256, pszFile), ',', aAll, TRUE);
    aItems.RemoveAll();
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (!aAll[i].IsEmpty())
            aItems.Add(aAll[i]);
}

int nBoardValue(const CString& strItem, int nSetting)
{
    // The round trip through short rejects numbers outside 16 bits before the validity test.
    // Without it 70000 would be tested as 4464. Whatever fails either test becomes the setting's
    // default.
    const int n = std::atoi(strItem);
    return n == short(n) && CRTrussAttic::bIsValidAtticValue(short(n), nSetting) ? n : CRTrussAttic::nGetDefault(nSetting);
}
} // namespace

CRFloorTrussData* CRTruss::pGetFloorTrussData() { return &pGetAuxData()->m_FloorTruss; }

void CRTruss::vExchangeBracingSection(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile)
{
    // Direction 0 reads and every other value writes. Reading takes the sarking flag alone; the
    // strongback and UK entries are only written.
    if (nDirection == 0)
    {
        // The present flag is the default, so a file without the key leaves the sarking as it is.
        // Any non-zero number counts as 1.
        vSetSarking(iGetProfileInt("Bracing", "Sark", bGetSarking() ? 1 : 0, pszFile) != 0 ? 1 : 0);
        return;
    }
    bWriteDesignFormat("Bracing", "Sark", pszFile, "%i", bGetSarking() ? 1 : 0);
    if (pDoc == nullptr)
        return;
    vWriteStrongbacks(*this, pDoc, pszFile);
    if (bIsUKCode(pDoc->eDesignCode))
    {
        // A designed member keeps what its design says about ceiling bracing.
        if (bHasDesignFile())
            bWriteProfileString("UK", "CeilingDiagBracing", nullptr, pszFile);
        else
            bWriteDesignFormat("UK", "CeilingDiagBracing", pszFile, "%i", int(pDoc->nGetCommonInt(173)));
    }
}

void CRTruss::vExchangeAtticBoards(int nDirection, LPCTSTR pszFile)
{
    // Only direction 1 writes; every other value reads.
    if (nDirection == 1)
    {
        // The active flag goes third, before the last limit, and the reader below depends on that
        // order. Limits 10, 20 and 30 with the board active give "10,20,1,30".
        bWriteDesignFormat("Attic_EC5", "PlasterBoard", pszFile, "%d,%d,%d,%d", m_nPlasterBoardLimits[0],
                           m_nPlasterBoardLimits[1], m_bPlasterBoard == 1 ? 1 : 0, m_nPlasterBoardLimits[2]);
        bWriteDesignFormat("Attic_EC5", "ChipBoard", pszFile, "%d,%d,%d", m_nChipBoard[0], m_nChipBoard[1],
                           m_nChipBoard[2]);
        // These limits are written for such members only and are not read back by this method.
        if (bHasDormer() || bIsFloorJoist() || bIsBinder())
        {
            bWriteProfileInt("InstDeflect", "ApplyInstantaneousLimit", m_bApplyInstantaneousLimit != 0 ? 1 : 0,
                             pszFile);
            bWriteDesignFormat("InstDeflect", "InstantaneousLimit", pszFile, "%d,%d", int(m_nInstantaneousLimit[0]),
                               int(m_nInstantaneousLimit[1]));
        }
        return;
    }
    // Without an active document and its common data the boards keep their present values.
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetCommon() == nullptr)
        return;
    CStringArray aItems;
    vBoardItems("Attic_EC5", "PlasterBoard", pszFile, aItems);
    // Defaults come in only when the entry has no items at all. A shorter entry sets the items it
    // has and leaves the other limits unchanged.
    if (aItems.GetSize() == 0)
    {
        for (int i = 0; i < 3; ++i)
            m_nPlasterBoardLimits[i] = CRTrussAttic::nGetDefault(149 + i);
        m_bPlasterBoard = 1;
    }
    // The third item is the active flag between the E-modulus and the density.
    for (INT_PTR i = 0; i < aItems.GetSize() && i < 4; ++i)
    {
        if (i == 2)
            m_bPlasterBoard = std::atoi(aItems[i]) == 1 ? 1 : 0;
        else
        {
            // Skips the flag's place: items 0, 1 and 3 go to limits 0, 1 and 2, checked against
            // settings 149, 150 and 151.
            const int nBoard = i < 2 ? int(i) : 2;
            m_nPlasterBoardLimits[nBoard] = nBoardValue(aItems[i], 149 + nBoard);
        }
    }
    vBoardItems("Attic_EC5", "ChipBoard", pszFile, aItems);
    if (aItems.GetSize() == 0)
        for (int i = 0; i < 3; ++i)
            m_nChipBoard[i] = CRTrussAttic::nGetDefault(146 + i);
    // With no flag in this entry, item and limit share an index, and the settings run from 146 to
    // 148.
    for (INT_PTR i = 0; i < aItems.GetSize() && i < 3; ++i)
        m_nChipBoard[i] = nBoardValue(aItems[i], 146 + int(i));
}

void CRTruss::vWriteDormerSections(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile)
{
    if (nDirection == 0 || pDoc == nullptr)
        return;
    if (bHasDormer())
    {
        // The cheeks of a dormer stand on its storey: the floor below's
        // cheek crossing it in plan is none of them while storeys are kept
        // apart.
        CObArray aStorey;
        vGetStoreyTrusses(pDoc, this, aStorey);
        // Index 1 is the left cheek and index 0 the right, so the finder's two results are passed
        // in that order.
        CRTruss* apCheek[2] = {};
        vFindDormerCheeks(aStorey, apCheek[1], apCheek[0]);
        for (int nSide = 1; nSide >= 0; --nSide)
        {
            // A side without a cheek gets an explicit 0, so an entry from an earlier write does
            // not linger.
            if (apCheek[nSide] != nullptr)
                apCheek[nSide]->pGetAuxData()->m_Dormer.vWriteDesignFile(pDoc, this, nSide, pszFile);
            else
                bWriteProfileString(nSide == 1 ? "DormerLeft" : "DormerRight", "Cheek", "0", pszFile);
        }
    }
    // The notch depends on the member type alone and is written even when the member has no
    // dormer.
    if (m_Type.m_nFamily == 0 && m_Type.m_nVariant == 6)
        bWriteDesignFormat("Dormer", "Notch", pszFile, "%.2f", m_dDormerNotch);
}

void CRTruss::vWriteFloorTrussSection(CKapDoc*, int nDirection, LPCTSTR pszFile)
{
    if (nDirection == 0 || m_Type.m_nFamily != 10)
        return;
    pGetFloorTrussData()->vWriteDesignFile(pszFile);
}

/*
 * Runs automatic bracing from a truss list through to rewritten design files. vGenerateBracing
 * sorts the trusses into rows, builds the generators that the settings and design code allow, and
 * hands them all one list for trusses left unbraced. That list then replaces the caller's, less
 * the trusses bNeedsNoRafterBracing accepts. The size of the document's truss array is noted
 * before any generator runs, because members added on the way are found by it afterwards.
 */
#include "bracing/RBraceDriver.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RAlternativeFactory.h"
#include "bracing/RBattenGenerator.h"
#include "bracing/RBraceFactory.h"
#include "bracing/RDesignFactory.h"
#include "bracing/RLongitudinalFactory.h"
#include "bracing/RRafterSAFactory.h"
#include "bracing/RRestraintStraps.h"
#include "bracing/RTieBeamFactory.h"
#include "bracing/RWebBracingFactory.h"
#include "core/GPoint.h"
#include "designlink/MarkFiles.h"
#include "project/DesignCodeTests.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <cmath>

namespace
{
// Angles are in degrees, and a truss drawn the other way round counts as parallel. For 0.001 and
// 359.999 the difference is 359.998, which the test against 360 accepts; 90 and 270 pass the one
// against 180.
bool bParallelAngles(double a, double a0)
{
    const double d = std::fabs(a - a0);
    return d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
}

// Rows 8 and 9 of the catalogue follow the project on screen, which is the
// braced one whenever the command runs.
int nActiveDesignCode(CKapDoc* pDoc)
{
    CKapDoc* pActive = pGetActiveDoc();
    return (pActive != nullptr ? pActive : pDoc)->eDesignCode;
}
} // namespace

bool bNeedsNoRafterBracing(const CRTruss* pTruss)
{
    // A null entry answers false, so the last filter in vGenerateBracing keeps it in the list.
    if (pTruss == nullptr)
        return false;
    const bool bValley = pTruss->m_Type.m_nFamily == 0 && pTruss->m_Type.m_nVariant == 4;
    return bValley || pTruss->bHasReturn() || pTruss->m_Type.m_nFamily == 6;
}

void vCreateBraceFactories(CKapDoc* pDoc, CGCArray<CRBraceFactory>& aFactories)
{
    if (pDoc == nullptr)
        return;
    auto bActive = [pDoc](int nType) { return bIsBraceTypeActive(pDoc, nType); };
    // A restricted project gets strongbacks at most; no test further down is reached.
    if (pDoc->bIsRestricted())
    {
        if (bActive(BRACE_STRONGBACK))
            aFactories.Add(new CRStrongbackFactory(pDoc));
        return;
    }
    const bool bCode15 = bIsCode15(pDoc->eDesignCode);
    if (bActive(BRACE_WEB_CHEVRON) && !bCode15)
        aFactories.Add(new CRChevronFactory(pDoc));
    if (bActive(BRACE_RUNNER))
        aFactories.Add(new CRRunnerFactory(pDoc));
    // Under code 15 ceiling, rafter and web bracing come from generators of
    // their own, never from another code's.
    if (bActive(BRACE_CEILING) && bCode15)
        aFactories.Add(new CRTieBeamFactory(pDoc));
    if (bActive(BRACE_CEILING) && !bCode15)
        aFactories.Add(new CRCeilingFactory(pDoc));
    if (bActive(BRACE_RAFTER) && bCode15)
        aFactories.Add(new CRRafterSAFactory(pDoc));
    if (bActive(BRACE_RAFTER) && !bCode15)
        aFactories.Add(new CRRafterUKFactory(pDoc));
    if (bActive(BRACE_PLYWOOD_RAFTER))
        aFactories.Add(new CRPlywoodUKFactory(pDoc));
    if (bActive(BRACE_LONGITUDINAL) && !bCode15)
        aFactories.Add(new CRLongitudinalFactory(pDoc));
    if (bActive(BRACE_DESIGN))
        aFactories.Add(new CRDesignFactory(pDoc));
    // bActive tests a type against pDoc's own code, while the next two generators also ask the
    // code of the project on screen, so both have to allow them.
    const int nActiveCode = nActiveDesignCode(pDoc);
    if (bActive(BRACE_T_BRACE) && bIsCode15(nActiveCode))
        aFactories.Add(new CRTBraceFactory(pDoc));
    if (bActive(BRACE_GABLE_STRAP) && bIsUKCode(nActiveCode))
        aFactories.Add(new CRGableRestraintStrap(pDoc));
    if (bActive(BRACE_RAKING) && bCode15)
        aFactories.Add(new CRWebBracingFactory(pDoc));
    if (bActive(BRACE_RAKING) && !bCode15)
        aFactories.Add(new CRRakingFactory(pDoc));
}

void vGroupParallelTrusses(CKapDoc* pDoc, const CRTrussAr& aTrusses, CGCArray<CRTrussAr>& aGroups)
{
    CObArray aLeft;
    aLeft.Copy(aTrusses);
    while (aLeft.GetSize() > 0)
    {
        CRTruss* pLead = static_cast<CRTruss*>(aLeft[0]);
        const double a0 = pLead->dGetAngle();
        CGLine lead;
        pLead->GetLine(lead);
        CRTrussAr* pGroup = new CRTrussAr;
        aGroups.Add(pGroup);
        // Walking down from the end lets RemoveAt(i) leave the indexes still to be visited
        // untouched. The lead sits at index 0, so it is reached last, skips every test and is
        // removed; each outer round therefore shortens aLeft and the loop ends.
        for (INT_PTR i = aLeft.GetSize() - 1; i >= 0; --i)
        {
            CRTruss* pTruss = static_cast<CRTruss*>(aLeft[i]);
            if (pTruss != pLead && !bParallelAngles(pTruss->dGetAngle(), a0))
                continue;
            // A row of bracing runs over one roof: the floor below's trusses
            // standing between the lead's in plan would otherwise split its
            // bays and take braces meant for the storey above.
            if (pTruss != pLead && pDoc != nullptr && !pDoc->bOnOneStorey(pLead, pTruss))
                continue;
            CGLine line;
            pTruss->GetLine(line);
            // The midpoint stands for the whole truss: a parallel truss whose midpoint finds no
            // foot on the lead's line stays in aLeft for a later row.
            const CGPoint ptMid = (line.m_ptStart + line.m_ptEnd) * 0.5;
            CGPoint ptFoot;
            // The lead always joins its own group, even when its line has no
            // length to drop a foot on.
            if (pTruss != pLead && !lead.bGetFootPnt(ptMid, ptFoot))
                continue;
            pGroup->Add(pTruss);
            aLeft.RemoveAt(i);
        }
    }
}

void vGenerateBracing(CKapDoc* pDoc, CRTrussAr& aTrusses)
{
    if (pDoc == nullptr)
        return;
    CRTrussAr* pAll = pDoc->pGetTrussAr();
    const INT_PTR nBefore = pAll->GetSize();

    CGCArray<CRTrussAr> aGroups;
    vGroupParallelTrusses(pDoc, aTrusses, aGroups);
    CGCArray<CRBraceFactory> aFactories;
    vCreateBraceFactories(pDoc, aFactories);

    CRTrussAr aUnbraced;
    for (INT_PTR f = 0; f < aFactories.GetSize(); ++f)
        for (INT_PTR g = 0; g < aGroups.GetSize(); ++g)
            if (aGroups[g] != nullptr && aGroups[g]->GetSize() > 0)
                aFactories[f]->vGenerate(*aGroups[g], aUnbraced);

    // Battens are laid before aTrusses is emptied below, since they are given the whole input and
    // not just the unbraced rest.
    if (bIsBraceTypeActive(pDoc, BRACE_BATTEN))
        vLayRoofBattens(pDoc, aTrusses);
    aTrusses.RemoveAll();
    aTrusses.Append(aUnbraced);
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
        if (bNeedsNoRafterBracing(aTrusses.pGetTruss(i)))
            aTrusses.RemoveAt(i);

    // Members a generator framed into the roof need design files like drawn ones.
    CRTrussAr aNew;
    // Entries from nBefore on were appended since the count was taken: 40 before and 43 now gives
    // indexes 40 to 42.
    for (INT_PTR i = nBefore; i < pAll->GetSize(); ++i)
        aNew.Add(pAll->GetAt(i));
    if (aNew.GetSize() > 0)
    {
        vAskRemoveMarkFiles(aNew);
        pDoc->vRewriteDesignFilesOf(aNew);
    }
}

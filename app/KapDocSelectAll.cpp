// Filling the selection with everything a plan view shows, the clean-up of
// imported drawings that lost their objects, and the floor openings that
// follow trusses about to change.
#include "app/KapDoc.h"

#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "core/R3DDrawingObject.h"
#include "core/RSelAr.h"
#include "designlink/TrussLists.h"
#include "drawing/RGroupObject.h"
#include "drawing/RModuleLine.h"
#include "drawing/RShowMode.h"
#include "project/RLayers.h"
#include "roof/RRoofPlane.h"
#include "runtime/AppUtils.h"
#include "runtime/ClassNames.h"
#include "runtime/TypeSelect.h"
#include "script/ImportedObject.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussDraw.h"
#include "trussedit/RoofModelQueries.h"
#include "views/KapView.h"
#include "walls/ROpening.h"

namespace kvdocselectall
{
// The nFlag numbers index the display flags of a view and are read through bFlag. Flags 1 to 3
// have no name here and are used as plain numbers for the walls.
constexpr int nFlagConstruction = 0;
constexpr int nFlagMeasureLines = 4;
constexpr int nFlagRoofSurfaces = 7;
constexpr int nFlagGroupMarks = 10;
constexpr int nFlagPlaneLimits = 12;
constexpr int nFlagTexts = 13;
constexpr int nFlagBraces = 38;
constexpr int nFlagAllBraces = 39;
constexpr int nFlagOpenings = 40;
constexpr int nFlagDrawing = 44;
constexpr int nFlagModuleLines = 50;
constexpr int nFlagCeilings = 51;
constexpr int nFlagCassettes = 57;
constexpr int nFlagLoadAreas = 60;
constexpr int nFlag3DObjects = 62;
constexpr int nFlagDeckingBoundaries = 65;
constexpr int nFlagDeckingComponents = 66;
// Not a display flag: this is compared with what nGetObjectTypeID returns.
constexpr WORD nTypeGroup = 84;

bool bFlag(const CRShowMode& show, int n) { return show.uGetFlag(n) != 0; }

// Appends to what the selection already holds, so calls can follow one another; clearing is left
// to the caller. Null entries are skipped.
void vAddAll(CRSelAr& sel, const CObArray& aObjects)
{
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (aObjects[i] != nullptr)
            sel.Add(aObjects[i]);
}

// The kind of a drawing-list object decides which display flag shows it.
int nDrawingFlagOf(const CObject* pObject)
{
    if (pObject->IsKindOf(RUNTIME_CLASS(CRModuleLine)))
        return nFlagModuleLines;
    if (pObject->IsKindOf(RUNTIME_CLASS(CR3DDrawingObject)))
        return nFlag3DObjects;
    return nFlagDrawing;
}

// Each object is judged by the flag of its kind. Without bByKind the plain drawing objects are
// left out, while module lines and 3D objects still follow their own flags: with flag 44 off and
// 62 on, a list of one line and one 3D object adds only the 3D object.
void vAddDrawingList(CRSelAr& sel, CRDrawingObList* pList, const CRShowMode& show, bool bByKind)
{
    if (pList == nullptr)
        return;
    for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
        if (CRObject* pObject = pList->GetNext(pos))
        {
            const int nFlag = nDrawingFlagOf(pObject);
            if (bByKind ? bFlag(show, nFlag) : nFlag != nFlagDrawing && bFlag(show, nFlag))
                sel.Add(pObject);
        }
}

// One member that passes is enough to keep the group, and the group's own layer is not asked. A
// group without members yields false and so leaves the selection.
bool bGroupHasShownMember(CKapDoc* pDoc, CRGroupObject* pGroup)
{
    CObArray aMembers;
    pGroup->vGetChildren(aMembers);
    for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
        if (auto* pMember = dynamic_cast<CRObject*>(aMembers[i]); pMember != nullptr && bPassesLayerRule(pDoc, pMember))
            return true;
    return false;
}

// Tests everything selected so far, whichever call added it; what is added afterwards is not
// filtered. Entries that are null or no CRObject are dropped too.
void vApplyLayerRule(CKapDoc* pDoc, CRSelAr& sel)
{
    // Backwards, because RemoveAt moves the later entries down and a forward walk would skip the
    // one after each removal.
    for (INT_PTR i = sel.GetSize() - 1; i >= 0; --i)
    {
        auto* pObject = dynamic_cast<CRObject*>(sel.GetAt(i));
        bool bKeep = false;
        // The static_cast below relies on this type number belonging to CRGroupObject alone.
        if (pObject != nullptr && nGetObjectTypeID(pObject) == nTypeGroup)
            bKeep = bGroupHasShownMember(pDoc, static_cast<CRGroupObject*>(pObject));
        else if (pObject != nullptr)
            bKeep = bPassesLayerRule(pDoc, pObject);
        if (!bKeep)
            sel.RemoveAt(i);
    }
}

void vAddShownTrusses(CRSelAr& sel, CRTrussAr& aTrusses, const CRShowMode& show)
{
    if (!bAnyTrussShown(show))
        return;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = aTrusses.pGetTruss(i); pTruss != nullptr && pTruss->bIsShownIn(show))
            sel.Add(pTruss);
}
} // namespace kvdocselectall

void CKapDoc::vSelectAllShown()
{
    using namespace kvdocselectall;
    CKapView* pView = pGetActiveKapView();
    // Tested before the clear: without an active view the old selection stays as it was.
    if (m_pSelection == nullptr || pView == nullptr)
        return;
    CRSelAr& sel = *m_pSelection;
    const CRShowMode& show = pView->showMode;
    sel.vClear();
    if (bFlag(show, nFlagConstruction))
    {
        vAddAll(sel, m_aHelpLines);
        vAddAll(sel, m_aSpaceLines);
        vAddAll(sel, m_aHelpCircles);
    }
    // The three flags are not told apart here: any one of them selects all walls.
    if (bFlag(show, 1) || bFlag(show, 2) || bFlag(show, 3))
        vAddAll(sel, m_aWalls);
    if (bAnyTrussShown(show))
    {
        vAddShownTrusses(sel, m_aTrusses, show);
        // Group marks need both a shown kind of truss and their own flag.
        if (bFlag(show, nFlagGroupMarks))
            vAddAll(sel, m_aGroupmarks);
    }
    // No display flag is asked for these; only the layer rule further down can take them out
    // again.
    vAddAll(sel, m_aBasicTrusses);
    if (bFlag(show, nFlagPlaneLimits))
        if (CRRoofPlaneAr* pPlanes = pGetRoofPlaneAr())
            for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
                if (auto* pPlane = dynamic_cast<CRRoofPlane*>(pPlanes->GetAt(i)))
                {
                    // Declared inside the loop so that each plane starts with an empty array. The
                    // objects of the boundary are selected, not the plane itself.
                    CObArray aBoundary;
                    pPlane->vGetBoundaryObjects(aBoundary);
                    vAddAll(sel, aBoundary);
                }
    // Shared by the calls below and added once at the end: with flag 7 off and 51 on, it is asked
    // for types 1 and 2 but not 0.
    CObArray aSurfaces;
    if (bFlag(show, nFlagRoofSurfaces))
        vGetRoofSurfacesOfType(this, 0, aSurfaces);
    if (bFlag(show, nFlagCeilings))
    {
        vGetRoofSurfacesOfType(this, 1, aSurfaces);
        vGetRoofSurfacesOfType(this, 2, aSurfaces);
    }
    vAddAll(sel, aSurfaces);
    if (bFlag(show, nFlagMeasureLines))
        vAddAll(sel, m_aMLines);
    if (bFlag(show, nFlagTexts))
    {
        vAddAll(sel, m_aTexts);
        vAddAll(sel, m_aRichTexts);
    }
    const bool bByKind = bFlag(show, nFlagDrawing);
    vAddDrawingList(sel, pGetDrawingList(0), show, bByKind);
    vAddDrawingList(sel, pGetDrawingList(1), show, bByKind);
    if (bFlag(show, nFlagBraces))
    {
        // Flag 39 overrides the visibility by type, and without settings every brace counts as
        // visible.
        const CRBraceSettings* pSettings = pGetBraceSettings();
        for (INT_PTR i = 0; i < m_aBraces.GetSize(); ++i)
            if (auto* pBrace = dynamic_cast<CRBrace*>(m_aBraces[i]))
                if (bFlag(show, nFlagAllBraces) || pSettings == nullptr || pSettings->bIsVisible(pBrace->nGetType()))
                    sel.Add(pBrace);
    }
    if (bFlag(show, nFlagOpenings))
        vAddAll(sel, m_aOpenings);
    if (bFlag(show, nFlagCassettes))
        vAddAll(sel, m_aCassettes);
    if (bFlag(show, nFlagLoadAreas))
        vAddAll(sel, m_aLoadAreas1);
    // Has to stand after the last object that obeys layers and before the decking, which it would
    // otherwise filter as well.
    vApplyLayerRule(this, sel);
    // Decking follows its own display flags and no layer.
    if (bFlag(show, nFlagDeckingComponents))
        vAddAll(sel, m_aDeckingComponents);
    if (bFlag(show, nFlagDeckingBoundaries))
        vAddAll(sel, m_aDeckingBoundaries);
}

void CKapDoc::vSelectAllTrusses()
{
    using namespace kvdocselectall;
    CKapView* pView = pGetActiveKapView();
    if (m_pSelection == nullptr || pView == nullptr)
        return;
    m_pSelection->vClear();
    vAddShownTrusses(*m_pSelection, m_aTrusses, pView->showMode);
    vAddAll(*m_pSelection, m_aBasicTrusses);
    vApplyLayerRule(this, *m_pSelection);
}

void CKapDoc::vSelectDxfImportTrusses()
{
    using namespace kvdocselectall;
    CKapView* pView = pGetActiveKapView();
    if (m_pSelection == nullptr || pView == nullptr)
        return;
    m_pSelection->vClear();
    if (bAnyTrussShown(pView->showMode))
        for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        {
            CRTruss* pTruss = m_aTrusses.pGetTruss(i);
            if (pTruss == nullptr || !pTruss->bIsShownIn(pView->showMode))
                continue;
            // Family 0 or 8 with any variant but 4: family 8 with variant 3 is selected, family 8
            // with variant 4 is not. The basic trusses are not looked at.
            const short nFamily = pTruss->m_Type.m_nFamily;
            if ((nFamily == 0 || nFamily == 8) && pTruss->m_Type.m_nVariant != 4)
                m_pSelection->Add(pTruss);
        }
    vApplyLayerRule(this, *m_pSelection);
}

bool bPassesLayerRule(CKapDoc* pDoc, CRObject* pObject)
{
    if (pDoc == nullptr || pObject == nullptr)
        return false;
    // A document without layers hides nothing.
    if (pDoc->pGetLayers() == nullptr)
        return true;
    // The filter comes from the active frame, so the same object can pass or fail depending on
    // which frame is active.
    return bPassesLayerFilter(layerFilterOfActiveFrame(pDoc), pObject->nGetLayer());
}

// Appends to aOutput without emptying it. The two arrays must differ, as the loop reads the
// input's size anew on each pass and would chase its own additions.
void vFilterByLayerRule(const CObArray& aInput, CObArray& aOutput)
{
    CKapDoc* pDoc = pGetActiveDoc();
    for (INT_PTR i = 0; i < aInput.GetSize(); ++i)
    {
        auto* pObject = dynamic_cast<CRObject*>(aInput[i]);
        // The missing document is tested here because bPassesLayerRule answers false for it, while
        // this function lets every object through.
        if (pObject != nullptr && (pDoc == nullptr || bPassesLayerRule(pDoc, pObject)))
            aOutput.Add(pObject);
    }
}

void CKapDoc::vDeleteEmptyImports()
{
    for (INT_PTR i = m_aImportedObjects.GetSize() - 1; i >= 0; --i)
    {
        auto* pDrawing = dynamic_cast<CImportedObject*>(m_aImportedObjects[i]);
        if (pDrawing != nullptr && pDrawing->m_aObjects.GetSize() == 0)
        {
            // Taken out before it is deleted, so the array never holds a dead pointer. The
            // backward walk keeps the remaining indexes valid.
            m_aImportedObjects.RemoveAt(i);
            delete pDrawing;
        }
    }
}

void CKapDoc::vUpdateFloorOpenings(const CObArray& aObjects)
{
    if (m_aOpenings.GetSize() == 0)
        return;
    CObArray aGiven, aJoists;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aObjects[i]))
            aGiven.Add(pTruss);
    // Only floor joists are trimmed by floor openings.
    vGetTrussesByType(aGiven, 8, -1, aJoists);
    // All three calls collect into aJoists, and the test below looks at the sum.
    vGetTrussesByType(aGiven, 10, -1, aJoists);
    vGetTrussesByType(aGiven, 5, 15, aJoists);
    if (aJoists.GetSize() == 0)
        return;
    // A hand edit of the members that frame an opening is the user's: the
    // opening no longer frames itself again.
    for (INT_PTR i = 0; i < m_aOpenings.GetSize(); ++i)
    {
        auto* pOpening = dynamic_cast<CROpening*>(m_aOpenings[i]);
        if (pOpening == nullptr || !pOpening->bIsFloorOpening())
            continue;
        CObArray aFraming;
        // Runs for each floor opening, also when none of its framing members turns out to be among
        // the given joists.
        pOpening->vUpdateTrimmers(this, aFraming);
        bool bEdited = false;
        // Index 0 is a hit too, hence the comparison with zero; the first hit ends the search.
        for (INT_PTR j = 0; j < aFraming.GetSize() && !bEdited; ++j)
            bEdited = iFindInArray(aJoists, aFraming[j]) >= 0;
        // Automatic framing is only switched off here, never back on.
        if (bEdited)
            pOpening->vSetAutomatic(false);
    }
}

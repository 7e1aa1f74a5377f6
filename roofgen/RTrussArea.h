// One area of the roof in which one truss macro runs: the surface a looker
// found it on, its outline in plan and the macros offered for it. While the
// truss-macro dialog runs for an area, that area is the current one, and the
// dialog's preview draws its outline.
#pragma once

#include "core/GPointArray.h"
#include "platform/afx/AfxColl.h"

class CRRoofSurface;
class CRTrussAr;
class CRTrussMacroBas;

class CRTrussArea
{
public:
    // The outline is copied.
    CRTrussArea(int nKind, CRRoofSurface* pSurface, const CGPointArray& aOutline);
    virtual ~CRTrussArea();

    // Deletes the offered macros and forgets the chosen one.
    void vDeleteMacros();
    // Asks the user for the area's macro; the result codes of the area walk:
    // 1 cancel, 2 back, 3 next, 4 skipped or nothing offered, 5 finish all,
    // 0 ask again.
    virtual int nRunMacroDialog(int nPrevious);
    // The chosen macro's trusses, committed and added to the phase's list.
    bool bGenerate(CRTrussAr* pPhaseTrusses);
    void vAddChosenMacro(CObArray* pList) const;
    void vDeleteTrusses();
    void vAdjustNeighbourTrusses();
    void vAssignTrussMarks();
    // The area owns the chosen macro from now on.
    void vChoose(CRTrussMacroBas* pMacro);

    int nGetKind() const { return m_nKind; }
    CRRoofSurface* pGetSurface() const { return m_pSurface; }
    const CGPointArray& aGetOutline() const { return m_aOutline; }

    // The area whose macro dialog is open, or null.
    static CRTrussArea* pGetCurrent();
    static void vSetCurrent(CRTrussArea* pArea);

private:
    CRTrussMacroBas* m_pChosenMacro = nullptr;
    CRRoofSurface* m_pSurface;
    // Owned: the macros offered, and after a choice the chosen one.
    CObArray m_aMacros;
    CGPointArray m_aOutline;
    int m_nKind;
};

// Sets the current area for the lifetime of a dialog run and clears it after.
class CRCurrentTrussArea
{
public:
    explicit CRCurrentTrussArea(CRTrussArea* pArea) { CRTrussArea::vSetCurrent(pArea); }
    ~CRCurrentTrussArea() { CRTrussArea::vSetCurrent(nullptr); }
    CRCurrentTrussArea(const CRCurrentTrussArea&) = delete;
    CRCurrentTrussArea& operator=(const CRCurrentTrussArea&) = delete;
};

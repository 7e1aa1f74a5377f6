/*
 * Fills the roving-load page from the drawing's defaults and, on OK, writes the edited mark, loads
 * and spacing back into that same object, which the page only points to. OnOK compares the new
 * numbers with the stored ones before it overwrites them, because the result decides whether the
 * document has to follow. If it does, vRedesignRovingTrusses first invalidates the trusses
 * concerned, and then the load lines and the time cases are rebuilt.
 */
#include "loads/RRovingLoadPref.h"

#include <cmath>

#include "app/KapDoc.h"
#include "loads/RHoistLoadDefaults.h"
#include "loads/RHoistLoadDesign.h"
#include "loads/RHoistLoadPref.h"
#include "loads/RUnit.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/ui/WinUser.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

namespace
{
constexpr UINT nRovingPageTemplateRp = 3014;
constexpr int nMarkIdRp = 1775;
constexpr int nMaxSpacingLabelIdRp = 1193;
constexpr int nMaxSpacingIdRp = 1000;
constexpr int nDeadIdRp = 1852;
constexpr int nLiveIdRp = 1853;
constexpr int nDeadLabelIdRp = 1273;
constexpr int nLiveLabelIdRp = 1274;
constexpr UINT nDeadTextRp = 65231;
constexpr UINT nLiveTextRp = 65232;
// Stored values closer than this are the same load for the design.
constexpr double dRedesignStepRp = 0.9;
}

bool bRovingLoadChanged(double dOld, double dNew)
{
    // The step itself counts and the sign does not: 10 to 11 and 11 to 10 both ask for a new
    // design, 10 to 10.5 does not.
    return std::fabs(dNew - dOld) >= dRedesignStepRp;
}

CRRovingLoadPref::CRRovingLoadPref(CRRovingLoadDefaults* pDefaults)
    : CRPropPage(nRovingPageTemplateRp), m_pDefaults(pDefaults)
{
}

BOOL CRRovingLoadPref::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    CRUnit* pUnit = pDoc != nullptr ? pDoc->pGetUnit() : nullptr;
    SetDlgItemText(nMarkIdRp, m_pDefaults->m_strMark);
    kvloadline::vSetUnitLabel(this, nDeadLabelIdRp, nDeadTextRp, pUnit, FALSE);
    kvloadline::vSetUnitLabel(this, nLiveLabelIdRp, nLiveTextRp, pUnit, FALSE);
    kvloadline::vShowLoad(m_editDead, this, nDeadIdRp, pUnit, m_pDefaults->m_Load.m_dDead);
    kvloadline::vShowLoad(m_editLive, this, nLiveIdRp, pUnit, m_pDefaults->m_Load.m_dLive);
    // Filled in even where it is hidden below, because OnOK reads this edit in either case and
    // stores what it gets.
    m_editMaxSpacing.bSubclassEdit(nMaxSpacingIdRp, this, CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT);
    m_editMaxSpacing.vSetValue(m_pDefaults->m_dMaxSpacing, 1);
    // The design program chooses the hoist positions itself then.
    if (bUseHoistDesign2021())
    {
        GetDlgItem(nMaxSpacingLabelIdRp)->ShowWindow(SW_HIDE);
        GetDlgItem(nMaxSpacingIdRp)->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CRRovingLoadPref::OnOK()
{
    CRRovingLoadDefaults& d = *m_pDefaults;
    // The mark takes no part in the comparison below, so a new mark alone redesigns nothing.
    GetDlgItemText(nMarkIdRp, d.m_strMark);
    const double dDead = kvloadline::dReadEdit(m_editDead, d.m_Load.m_dDead);
    const double dLive = kvloadline::dReadEdit(m_editLive, d.m_Load.m_dLive);
    const double dSpacing = kvloadline::dReadEdit(m_editMaxSpacing, d.m_dMaxSpacing);
    // Must run while d still holds the old values; after the assignments below every difference
    // would be zero. A change smaller than the step is still stored but leaves the designs alone.
    m_bLoadChanged = bRovingLoadChanged(d.m_Load.m_dDead, dDead) || bRovingLoadChanged(d.m_Load.m_dLive, dLive)
        || bRovingLoadChanged(d.m_dMaxSpacing, dSpacing);
    d.m_Load.m_dDead = dDead;
    d.m_Load.m_dLive = dLive;
    d.m_dMaxSpacing = dSpacing;
    CKapDoc* pDoc = pGetActiveDoc();
    if (m_bLoadChanged && pDoc != nullptr)
    {
        vRedesignRovingTrusses(*pDoc);
        // The roving lines carry the defaults' load at the defaults'
        // spacing: they, the truss loads and the lift's cases follow now.
        pDoc->vRebuildLoadLineData();
        pDoc->vRebuildTimeCases();
    }
}

void vRedesignRovingTrusses(CKapDoc& doc)
{
    CRTrussAr* pTrusses = doc.pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pTruss = pTrusses->pGetTruss(i);
        // The trusses its loads reach need a new design as much as it does.
        if (pTruss != nullptr && pTruss->bHasRovingLoad())
            pTruss->vInvalidateDesign(&doc);
    }
}

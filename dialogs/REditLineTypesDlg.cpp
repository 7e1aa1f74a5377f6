/*
 * Lets the user edit the line styles of a document. Drawing objects and settings name a style by
 * its index in the document's list, so a deletion means renumbering them. Edits go straight into
 * the live list, while the dialog keeps the original pointers and a copy of their values for
 * Cancel. Deleted styles stay allocated, and references keep the old numbering, until OK replays
 * the deletions. aCollectLineStyleRefs finds the references in the drawing lists, the background
 * and the registered sources.
 */
#include "dialogs/REditLineTypesDlg.h"

#include <algorithm>
#include <cstdlib>

#include "app/KapDoc.h"
#include "core/RArc.h"
#include "core/RCircle.h"
#include "core/RSelAr.h"
#include "dialogs/LineTypeCombo.h"
#include "drawing/RGroupObject.h"
#include "drawing/RLine.h"
#include "drawing/RPolygon.h"
#include "drawing/RRectangle.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxString.h"
#include "project/RCommon.h"

namespace
{
constexpr UINT nEditLineTypesTemplateLt = 543;
constexpr int nStyleListIdLt = 1188;
constexpr int nNewIdLt = 1007;
constexpr int nDeleteIdLt = 1013;
constexpr int nFamilyIdLt = 1111;
constexpr int nPictureIdLt = 1205;
constexpr int anLengthIdsLt[3] = {1584, 1585, 1586};
constexpr int anLengthLabelIdsLt[3] = {1581, 1582, 1583};
// The common settings holding the index of the default line style and of
// the viewport frame style.
constexpr int nCommonLineStyleLt = 21;
constexpr int nCommonViewportStyleLt = 335;

// The family box lists the families in another order than their numbers.
struct SFamilyRowLt
{
    UINT nStringId;
    int nFamily;
    int nBitmapId;
};
// The combo box selects a row, a style stores a family: family 2 is row 1, family 0 is row 3.
// nSolidRowLt has to stay the row of family 0, which has no bitmap.
constexpr SFamilyRowLt aFamilyRowsLt[] = {
    {64683, 1, 544},
    {64684, 2, 545},
    {64685, 3, 546},
    {64686, 0, 0},
};
constexpr int nSolidRowLt = 3;

// The -1 for an unknown family clears the combo box, and vOnFamilyChange then leaves the style's
// kind as it is.
int nFamilyRowLt(int nFamily)
{
    for (int i = 0; i < (int)std::size(aFamilyRowsLt); ++i)
        if (aFamilyRowsLt[i].nFamily == nFamily)
            return i;
    return -1;
}

std::vector<PFN_LINE_STYLE_REFS>& aRefSourcesLt()
{
    // Created on the first call, so a source can register from another file's static initialiser
    // whatever the order of initialisation.
    static std::vector<PFN_LINE_STYLE_REFS> s_aSources;
    return s_aSources;
}
}

void vAddLineStyleRefSource(PFN_LINE_STYLE_REFS pfn)
{
    auto& a = aRefSourcesLt();
    // A source listed twice would report its references twice, and a deletion would lower them
    // twice: after deleting style 2, a reference to 5 would end at 3 instead of 4.
    if (pfn != nullptr && std::find(a.begin(), a.end(), pfn) == a.end())
        a.push_back(pfn);
}

void vRemoveLineStyleRefSource(PFN_LINE_STYLE_REFS pfn)
{
    auto& a = aRefSourcesLt();
    a.erase(std::remove(a.begin(), a.end(), pfn), a.end());
}

namespace
{
// Adds the address of each style number the object holds. Types not tested here add nothing, so a
// new type with a style number needs a branch or a registered source; otherwise its style could be
// deleted while in use and its number would miss the renumbering.
void vCollectObjectStyleRefs(CRObject* pObject, std::vector<CRLineStyleRef>& aRefs)
{
    if (auto* pLine = dynamic_cast<CRLine*>(pObject))
        aRefs.emplace_back(&pLine->m_nLineType);
    else if (auto* pArc = dynamic_cast<CRArc*>(pObject))
        aRefs.emplace_back(&pArc->m_nLineType);
    else if (auto* pCircle = dynamic_cast<CRCircle*>(pObject))
        aRefs.emplace_back(&pCircle->m_nLineType);
    else if (auto* pRectangle = dynamic_cast<CRRectangle*>(pObject))
        aRefs.emplace_back(&pRectangle->m_nLineType);
    else if (auto* pPolygon = dynamic_cast<CRPolygon*>(pObject))
    {
        // The border and the line filling each name a style.
        aRefs.emplace_back(&pPolygon->m_nLineType);
        aRefs.emplace_back(&pPolygon->m_nFillLineType);
    }
    else if (auto* pGroup = dynamic_cast<CRGroupObject*>(pObject))
    {
        // A grouped object has left the drawing lists for its group.
        CRGroupObject::CRMemberList* pMembers = pGroup->pGetMembers();
        for (POSITION pos = pMembers->GetHeadPosition(); pos != nullptr;)
            vCollectObjectStyleRefs(pMembers->GetNext(pos), aRefs);
    }
}
} // namespace

std::vector<CRLineStyleRef> aCollectLineStyleRefs(CKapDoc* pDoc)
{
    std::vector<CRLineStyleRef> aRefs;
    if (pDoc == nullptr)
        return aRefs;
    // The background's objects draw with the project's styles as well.
    for (CRDrawingObList* pList : {pDoc->pGetDrawingList(0), pDoc->pGetDrawingList(1), pDoc->pGetBackgroundList()})
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            vCollectObjectStyleRefs(pList->GetNext(pos), aRefs);
    for (PFN_LINE_STYLE_REFS pfn : aRefSourcesLt())
        pfn(pDoc, aRefs);
    return aRefs;
}

void vEditLineTypesFor(CWnd* pParent, CKapDoc* pDoc, CRLineType& list)
{
    CREditLineTypesDlg dlg(pParent, pDoc);
    dlg.m_nSelected = list.iGetSel();
    // A cancelled editor has put every style back as it was, so the box
    // still shows the list.
    if (dlg.DoModal() != IDOK)
        return;
    // Asks the dialog for its document because the constructor falls back to the active one when
    // pDoc is null.
    list.vFill(dlg.pGetDoc());
    list.SetCurSel(dlg.m_nSelected);
}

BEGIN_MESSAGE_MAP(CREditLineTypesDlg, CRDialog)
    ON_LBN_SELCHANGE(nStyleListIdLt, vOnSelectStyle)
    ON_CBN_SELCHANGE(nFamilyIdLt, vOnFamilyChange)
    ON_EN_CHANGE(anLengthIdsLt[0], vOnLengthChange)
    ON_EN_CHANGE(anLengthIdsLt[1], vOnLengthChange)
    ON_EN_CHANGE(anLengthIdsLt[2], vOnLengthChange)
    ON_BN_CLICKED(nNewIdLt, OnNew)
    ON_BN_CLICKED(nDeleteIdLt, OnDelete)
END_MESSAGE_MAP()

CREditLineTypesDlg::CREditLineTypesDlg(CWnd* pParentWnd, CKapDoc* pDoc)
    : CRDialog(nEditLineTypesTemplateLt, pParentWnd), m_pDoc(pDoc != nullptr ? pDoc : pGetActiveDoc())
{
    if (m_pDoc == nullptr)
        return;
    const CRLineTypeAr* pTypes = m_pDoc->pGetLineTypeAr();
    // The snapshot holds the same pointers in their original order, m_aValues separate copies of
    // the values. The snapshot also tells old styles from those added in this run.
    m_aSnapshot.Append(*pTypes);
    m_aValues.vCopyFrom(*pTypes);
}

// The value copies are owned by their array; the records only point at
// styles that the document or OK and Cancel dispose of.
CREditLineTypesDlg::~CREditLineTypesDlg() = default;

// Throws without a document and for an index outside the list, including the -1 of an empty
// selection, so callers that allow no selection test for it first.
CRUserLineType* CREditLineTypesDlg::pStyle(int nIndex) const
{
    CRLineTypeAr* pTypes = m_pDoc != nullptr ? m_pDoc->pGetLineTypeAr() : nullptr;
    if (pTypes == nullptr || nIndex < 0 || nIndex >= (int)pTypes->GetSize())
        AfxThrowInvalidArgException();
    return pTypes->pGetType(nIndex);
}

void CREditLineTypesDlg::vFillList()
{
    m_lbStyles.vFill(m_pDoc);
}

BOOL CREditLineTypesDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    m_bInitializing = 1;
    m_lbStyles.SubclassDlgItem(nStyleListIdLt, this);
    m_picture.SubclassDlgItem(nPictureIdLt, this);
    if (m_pDoc != nullptr)
        vFillList();
    CComboBox* pFamily = (CComboBox*)GetDlgItem(nFamilyIdLt);
    for (const SFamilyRowLt& row : aFamilyRowsLt)
    {
        CString strFamily;
        strFamily.LoadString(row.nStringId);
        pFamily->AddString(strFamily);
    }
    m_lbStyles.SetCurSel(m_nSelected < 0 ? 0 : m_nSelected);
    vOnSelectStyle();
    m_bInitializing = 0;
    return TRUE;
}

void CREditLineTypesDlg::vOnSelectStyle()
{
    const int nSel = m_lbStyles.GetCurSel();
    if (nSel < 0)
        return;
    const CRUserLineType* p = pStyle(nSel);
    const int anValues[3] = {p->m_nL1, p->m_nL2, p->m_nL3};
    // Writing one edit raises its change notification while the others
    // still show the previous style: reading them then would copy those
    // values into this style.
    const int bWasInitializing = m_bInitializing;
    m_bInitializing = 1;
    for (int i = 0; i < 3; ++i)
    {
        CString strValue;
        strValue.Format("%d", anValues[i]);
        SetDlgItemText(anLengthIdsLt[i], strValue);
    }
    // Put back rather than cleared: OnInitDialog calls this with the flag already set and needs it
    // to stay set through vOnFamilyChange.
    m_bInitializing = bWasInitializing;
    GetDlgItem(IDOK)->EnableWindow(p->m_nL1 != 0);
    ((CComboBox*)GetDlgItem(nFamilyIdLt))->SetCurSel(nFamilyRowLt(p->m_nKind));
    vOnFamilyChange();
    GetDlgItem(nDeleteIdLt)->EnableWindow(bCanDelete(nSel));
}

void CREditLineTypesDlg::vOnFamilyChange()
{
    const int nRow = ((CComboBox*)GetDlgItem(nFamilyIdLt))->GetCurSel();
    const bool bLengths = nRow != nSolidRowLt;
    // Rows 1 and 2, which are families 2 and 3, use three lengths; row 0 uses two and row 3 none.
    const bool bThird = nRow == 1 || nRow == 2;
    for (int i = 0; i < 3; ++i)
    {
        const bool bEnable = bLengths && (i < 2 || bThird);
        GetDlgItem(anLengthLabelIdsLt[i])->EnableWindow(bEnable);
        GetDlgItem(anLengthIdsLt[i])->EnableWindow(bEnable);
    }
    m_picture.ShowWindow(bLengths ? SW_SHOW : SW_HIDE);
    const int nSel = m_lbStyles.GetCurSel();
    if (nSel >= 0 && nRow >= 0)
    {
        pStyle(nSel)->m_nKind = aFamilyRowsLt[nRow].nFamily;
        if (nRow != nSolidRowLt)
            m_picture.vSetBitmapResize(aFamilyRowsLt[nRow].nBitmapId, 0);
    }
    if (!m_bInitializing)
        vFillList();
}

void CREditLineTypesDlg::vOnLengthChange()
{
    if (m_bInitializing)
        return;
    const int nSel = m_lbStyles.GetCurSel();
    if (nSel >= 0)
    {
        CRUserLineType* p = pStyle(nSel);
        int* apValues[3] = {&p->m_nL1, &p->m_nL2, &p->m_nL3};
        bool bChanged = false;
        for (int i = 0; i < 3; ++i)
        {
            CString strValue;
            GetDlgItemText(anLengthIdsLt[i], strValue);
            // An empty or non-numeric text counts as 0, so clearing the first field disables OK
            // below.
            const int nValue = std::atoi(strValue);
            if (nValue != *apValues[i])
            {
                *apValues[i] = nValue;
                bChanged = true;
            }
        }
        if (bChanged)
            vFillList();
    }
    CString strL1;
    GetDlgItemText(anLengthIdsLt[0], strL1);
    GetDlgItem(IDOK)->EnableWindow(std::atoi(strL1) != 0);
}

void CREditLineTypesDlg::OnNew()
{
    const int nSel = m_lbStyles.GetCurSel();
    CRUserLineType* pNew = nullptr;
    if (nSel >= 0)
    {
        const CRUserLineType* p = pStyle(nSel);
        pNew = new CRUserLineType(p->m_nKind, p->m_nL1, p->m_nL2, p->m_nL3);
    }
    else
        pNew = new CRUserLineType(1, 20, 20, 0);
    // A new style goes to the end, so no existing number moves and OK has nothing to renumber for
    // it.
    const int nIndex = (int)m_pDoc->pGetLineTypeAr()->Add(pNew);
    m_aAdded.push_back({pNew, nIndex});
    vFillList();
    m_lbStyles.SetCurSel(nIndex);
    vOnSelectStyle();
}

void CREditLineTypesDlg::OnDelete()
{
    int nSel = m_lbStyles.GetCurSel();
    CRUserLineType* p = pStyle(nSel);
    m_pDoc->pGetLineTypeAr()->RemoveAt(nSel);
    // The style leaves the list but stays allocated, as Cancel may have to put it back. nSel is
    // its place at this moment, with earlier deletions already counted.
    m_aRemoved.push_back({p, nSel});
    m_lbStyles.DeleteString((UINT)nSel);
    if (nSel >= m_lbStyles.GetCount())
        nSel = m_lbStyles.GetCount() - 1;
    // The remaining entries behind the deleted one show their new numbers.
    vFillList();
    m_lbStyles.SetCurSel(nSel);
    vOnSelectStyle();
}

bool CREditLineTypesDlg::bCanDelete(int nListIndex)
{
    if (m_lbStyles.GetCount() <= 1)
        return false;
    // With styles A, B, C and A deleted, C is in row 1 but objects still call it 2, so the search
    // uses its place in the snapshot. A style not found there was added in this run, and no object
    // can use it yet.
    const int nOld = iFindInArray(m_aSnapshot, pStyle(nListIndex));
    if (nOld < 0)
        return true;
    // The references still use the numbering of the list at construction.
    for (const CRLineStyleRef& ref : aCollectLineStyleRefs(m_pDoc))
        if (ref.nGet() == nOld)
            return false;
    CRCommon* pCommon = m_pDoc->pGetCommon();
    return pCommon->nGetInt(nCommonLineStyleLt) != nOld && pCommon->nGetInt(nCommonViewportStyleLt) != nOld;
}

// Closes the gap left by one deletion. Deletions must be replayed in the order they were made,
// since each index counts the ones before it: with 1 and then 2 deleted, a reference to 4 goes to
// 3 and then to 2.
void CREditLineTypesDlg::vRenumberAfterDelete(int nIndex)
{
    for (CRLineStyleRef ref : aCollectLineStyleRefs(m_pDoc))
        if (ref.nGet() > nIndex)
            ref.vSet(ref.nGet() - 1);
    CRCommon* pCommon = m_pDoc->pGetCommon();
    for (int nSetting : {nCommonLineStyleLt, nCommonViewportStyleLt})
        if (pCommon->nGetInt(nSetting) > nIndex)
            pCommon->vSetInt(nSetting, pCommon->nGetInt(nSetting) - 1);
}

void CREditLineTypesDlg::OnOK()
{
    m_nSelected = m_lbStyles.GetCurSel();
    for (const SRecord& rec : m_aRemoved)
    {
        // Styles added in this run sit behind all the old ones, so removing one shifts no number
        // in use.
        if (bContains(m_aSnapshot, rec.pType) && rec.nIndex != -1)
            vRenumberAfterDelete(rec.nIndex);
        delete rec.pType;
    }
    m_aRemoved.clear();
    // The added styles now belong to the document; one added and then deleted was freed in the
    // loop above.
    m_aAdded.clear();
    CDialog::OnOK();
}

void CREditLineTypesDlg::OnCancel()
{
    if (m_pDoc != nullptr)
    {
        CRLineTypeAr* pTypes = m_pDoc->pGetLineTypeAr();
        // Empties the list without freeing the styles. The snapshot refills it with the same
        // objects in the old order, each given its old values again.
        pTypes->RemoveAll();
        for (INT_PTR i = 0; i < m_aSnapshot.GetSize(); ++i)
        {
            auto* p = static_cast<CRUserLineType*>(m_aSnapshot.GetAt(i));
            const CRUserLineType* pOld = m_aValues.pGetType((int)i);
            p->m_nL1 = pOld->m_nL1;
            p->m_nL2 = pOld->m_nL2;
            p->m_nL3 = pOld->m_nL3;
            p->m_nKind = pOld->m_nKind;
            pTypes->Add(p);
        }
    }
    // This covers styles added and then deleted, which are in both records. Freeing m_aRemoved as
    // well would free those twice and destroy old styles just put back.
    for (const SRecord& rec : m_aAdded)
        delete rec.pType;
    m_aAdded.clear();
    m_aRemoved.clear();
    CDialog::OnCancel();
}

// "Edit Line Styles": the project's own dashed patterns, edited in place in
// the document's list so that every preview follows at once. Objects and
// settings name a style by its index, so a style still in use cannot be
// deleted and OK renumbers the references behind a deleted one; Cancel puts
// the list and its values back as they were.
#pragma once

#include <vector>

#include "core/RObAr.h"
#include "dialogs/GDlgHelp.h"
#include "dialogs/GPicture.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "views/RLineTypeList.h"

class CKapDoc;
class CRLineType;

// One place that holds a style index, 16 or 32 bits wide.
class CRLineStyleRef
{
public:
    explicit CRLineStyleRef(short* pShort) : m_pShort(pShort) {}
    explicit CRLineStyleRef(int* pInt) : m_pInt(pInt) {}
    int nGet() const { return m_pShort != nullptr ? *m_pShort : *m_pInt; }
    void vSet(int nIndex)
    {
        if (m_pShort != nullptr)
            *m_pShort = short(nIndex);
        else
            *m_pInt = nIndex;
    }

private:
    short* m_pShort = nullptr;
    int* m_pInt = nullptr;
};

// Adds the style references of one part of a document. Records that live
// outside the drawing (brace settings, section-line settings, the polygon
// template) register theirs, so that the check and the renumbering of the
// editor always see the same complete set.
using PFN_LINE_STYLE_REFS = void (*)(CKapDoc* pDoc, std::vector<CRLineStyleRef>& aRefs);
void vAddLineStyleRefSource(PFN_LINE_STYLE_REFS pfn);
void vRemoveLineStyleRefSource(PFN_LINE_STYLE_REFS pfn);
// Every style reference of the document: drawing objects, the line and
// viewport settings of the project, and what the registered sources add.
std::vector<CRLineStyleRef> aCollectLineStyleRefs(CKapDoc* pDoc);
// The edit button beside a line-style list: the editor on the list's choice,
// then the list refilled and, after OK, showing the editor's choice.
void vEditLineTypesFor(CWnd* pParent, CKapDoc* pDoc, CRLineType& list);

class CREditLineTypesDlg : public CRDialog
{
public:
    // The document defaults to the active one.
    explicit CREditLineTypesDlg(CWnd* pParentWnd = nullptr, CKapDoc* pDoc = nullptr);
    ~CREditLineTypesDlg() override;
    CREditLineTypesDlg(const CREditLineTypesDlg&) = delete;
    CREditLineTypesDlg& operator=(const CREditLineTypesDlg&) = delete;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    bool bCanDelete(int nListIndex);
    void vRenumberAfterDelete(int nIndex);

    // On entry the style to select first (-1: the first), after OK the one
    // selected when the dialog closed.
    int m_nSelected = -1;
    CKapDoc* pGetDoc() const { return m_pDoc; }

protected:
    afx_msg void vOnSelectStyle();
    afx_msg void vOnFamilyChange();
    afx_msg void vOnLengthChange();
    afx_msg void OnNew();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    struct SRecord
    {
        CRUserLineType* pType;
        int nIndex;
    };
    CRUserLineType* pStyle(int nIndex) const;
    void vFillList();

    CKapDoc* m_pDoc;
    int m_bInitializing = 0;
    // Each style drawn as its number and a sample of its pattern, so that
    // every edit shows at once.
    CRLineTypeList m_lbStyles;
    CGPicture m_picture;
    std::vector<SRecord> m_aRemoved;
    std::vector<SRecord> m_aAdded;
    // The document's pointers as they were at construction (not owned).
    CRObAr m_aSnapshot;
    // Owned copies of the values at construction, in list order.
    CRLineTypeAr m_aValues;
};

// The Misc. page of the truss property sheet: attic room size, overhang
// cut-off, link matching and design case, external support, hip-end
// method, sarking, dormer ends, the print flag, horizontal webs, splices,
// parts and the top-hat attic type of every edited member at once.
#pragma once

#include "dialogs/RPropPage.h"
#include "trussprops/RPageObserver.h"
#include "views/ParsedEdit.h"

class CRTrussAr;
class CRTrussSheet;
class CWnd;

class CRTrussMisc : public CRPropPage, public CGPageObserver
{
public:
    explicit CRTrussMisc(CRTrussSheet* pSheet);

    BOOL OnInitDialog() override;
    void OnOK() override;
    // A lapped top-hat attic cannot be made of several plies.
    bool bValidate() override;
    void vOnPageEvent(int nCode, int nValue) override;

    // Whether no production set holds one edited trussmark twice; false
    // without a document.
    bool bMarksUniquePerSet() const;

    // -1 (members differ) counts as an attic.
    int m_nAttic = -1;

protected:
    afx_msg void OnOverhangTransfer();
    afx_msg void OnAllowCutOff();
    afx_msg void OnRoomTransfer();
    afx_msg void OnRoomHeight();
    DECLARE_MESSAGE_MAP()

private:
    void vFillHipTypes();
    void vFillDesignCases();
    void vFillSpliceTypes();
    void vUpdateVisibility();
    void vClearPrintFlagOfMarks();

    CParsedEdit m_editWidth;
    CParsedEdit m_editDepth;
    CParsedEdit m_editHeight;
    CRTrussSheet* m_pTrussSheet;
};

// The common dormer setting of the sheet's members, -1 when they differ or
// none is edited.
int nGetDormerFlagOfSheet(CRTrussSheet* pSheet);
// A list-only member among them; a main or hip member with a dormer.
bool bAnyBasicTruss(const CRTrussAr& aTrusses);
bool bAnyDormerTruss(const CRTrussAr& aTrusses);
// Hip, hip mono, hip corner and plated-frame members of the list.
void vGetHipMembers(const CRTrussAr& aFrom, CRTrussAr& aHips);
// "&Room vertical height" (1787) on a page shows the vertical-height field
// in place of the width field.
void vShowRoomHeightFields(CWnd* pPage);

// The property dialog of arcs: line type, thickness and output colour of
// every arc of its list at once. A control left undecided keeps each arc's
// own value.
#pragma once

#include "dialogs/LineTypeCombo.h"
#include "dialogs/SXButton.h"
#include "printing/RPrintColorDlg.h"

class CKapDoc;
class CRArc;

class CRArcDlg : public CRPrintColorDlg
{
public:
    explicit CRArcDlg(CKapDoc* pDoc, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CArray<CRArc*, CRArc*> m_aArcs;
    CRLineType m_cbLineType;
    CRLineThick m_cbThickness;
    CSXButton m_btnEditLineTypes;

protected:
    afx_msg void OnEditLineTypes();
    DECLARE_MESSAGE_MAP()

private:
    CKapDoc* m_pDoc;
};

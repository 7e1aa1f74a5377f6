// The Text box page of the truss property sheet: the texts of the title box
// of the truss drawings (four free texts, job, code type and drawing
// numbers, production date) and whether they go to the design program.
#pragma once

#include "dialogs/GQuorrelButton.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RuleCtrl.h"
#include "views/RInsertTools.h"

class CKapDoc;
class CRTruss;
class CRTrussSheet;

class CRTrussDraw : public CRPropPage
{
public:
    CRTrussDraw();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;

    // Set by the settings sheet: the page edits the project's default texts.
    bool m_bDefaults = false;
    // Set by the roof wizard: the project's texts are copied in on opening.
    BYTE m_bCopyOnOpening = 0;

    // The client-file choices of the settings sheet: taken from the project
    // when the page is made, written back by OK.
    short m_nConfiguration = 0;
    short m_nTransferFiles = 0;
    short m_nLocalFiles = 0;
    // How the roof wizard copies the layout texts: 0 asking, 1 without
    // asking, 2 not at all.
    short m_nCopyTexts = 0;
    // The timber list of the client files chosen on the page.
    CString strGetTimberFile(CKapDoc* pDoc) const;

protected:
    afx_msg void OnRetrieveTexts();
    afx_msg void OnAllocateToAll();
    afx_msg void OnTransferFiles();
    afx_msg void OnLocalFiles();
    afx_msg void OnConfigurationChange();
    afx_msg void OnDeleteLocalFiles();
    afx_msg void OnCopyChoice();
    afx_msg LRESULT OnQuerySiblings(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void vInitDefaults();
    // The configuration and language lists for a design code.
    void vFillClientChoices(int nDesignCode);
    void vFillLanguages(int nDesignCode);
    // "Delete local client files" only while the job folder holds one.
    void vCheckLocalFiles();
    void vShowCopyChoice(bool bShow);
    // The "always copy the drawing number" box into the project setting.
    void vReadBackCopyChoice();
    void vAttachControls();
    // 0 nothing to copy, 1 some field would be filled, 2 some field holds
    // another text.
    int nCompareProjectTexts() const;
    void vCopyProjectTexts(bool bEmptyOnly = false);
    CRTrussSheet* pGetSheet() const;
    CRTruss* pGetReference() const;

    // The texts shown when the page opened: Text 1 to 4, job number, code
    // type number, drawing number and production date.
    CString m_astrShown[8];
    CGRuleBtn m_btnTransfer;
    CRInsButton m_btnInsert;
    CGQuorrelButton m_btnQuorrel;
};

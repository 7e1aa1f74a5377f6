// Wind bracing of the selected main trusses: wind brace members, end beams
// and K bracing in chosen bays of each run, and steel or timber diagonals,
// with marks and design files for the new members.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "platform/afx/AfxTempl.h"
#include "truss/TrussAr.h"

class CKapDoc;
class CObArray;

using CRUIntArray = CArray<UINT, UINT>;

class CRWindBraceGenerator
{
public:
    // Keeps only the main trusses of the objects.
    CRWindBraceGenerator(int nCommandId, const CObArray& aObjects);
    CRWindBraceGenerator(const CRWindBraceGenerator&) = delete;
    CRWindBraceGenerator& operator=(const CRWindBraceGenerator&) = delete;

    void vRun();
    void vExecute(CKapDoc* pDoc);
    void vGenerateForChord(CKapDoc* pDoc, int nChord, CRTrussAr& aNew);
    // Bay b lies between run[b] and run[b + 1]; in the order they are built.
    void vChooseBays(CKapDoc* pDoc, const CRTrussAr& aRun, CRUIntArray& aBays);

    int m_nCommandId;
    CRTrussAr m_arTrusses;
};

// Spreads the count over the candidates, alternating between the two ends of
// what is left; the candidates are used up.
void vPickSpreadBays(CRUIntArray& aCandidates, int nCount, CRUIntArray& aChosen);
void vReverseUIntArray(CRUIntArray& a);

class CRWindBraceDlg : public CRDialog
{
public:
    explicit CRWindBraceDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnFollowChordChange();
    afx_msg void OnNumberChange();
    // Behind the hidden "Fx" button: the bracing settings.
    afx_msg void OnBracingSettings();

    int m_nNumber = 1;
    int m_nFollowChord = 0;
    double m_dRidgeDistance = 100.0;
    double m_dOverhang = 50.0;
    double m_dBeamOffset = 0.0;
    int m_bSteel = 0;
    int m_nCommandId = 0;

protected:
    void vApplyEnabling();
    DECLARE_MESSAGE_MAP()
};

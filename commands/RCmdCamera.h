// "Partial image": a window dragged over the plan is printed at a chosen
// scale and orientation, or written as a DXF file of what lies inside it.
#pragma once

#include "commands/RCommand.h"
#include "core/GRect.h"
#include "dialogs/GDlgHelp.h"

// How the dragged window is output; print or DXF is remembered in the
// program's INI file.
class CRCameraDlg : public CRDialog
{
public:
    enum { IDD = 326 };
    enum {
        IDC_SCALE = 1145, IDC_PORTRAIT = 1260, IDC_LANDSCAPE = 1261, IDC_PRINT = 1455, IDC_DXF = 2085,
        IDC_PRINT_SETUP = 57606,
    };
    enum { ORIENT_PORTRAIT = 0, ORIENT_LANDSCAPE = 1 };

    explicit CRCameraDlg(const CGRect& rcWindow, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // The smallest scale, a multiple of 5, at which the window fits the
    // default printer's page in the orientation.
    int nScaleFor(int nOrientation) const;

    CGRect m_rcWindow;
    int m_nOrientation = ORIENT_PORTRAIT;
    int m_nScale = 5;
    int m_bDxf = 1;

protected:
    afx_msg void OnOrientation();
    afx_msg void OnOutputKind();
    afx_msg void OnPrintSetup();
    DECLARE_MESSAGE_MAP()

private:
    void vEnableForOutput(bool bDxf);
};

class CRCmdCamera : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdCamera)
public:
    explicit CRCmdCamera(UINT nID);

    void vDo() override;
    void vDrawRubberBand() override;
    void vOnEscape() override;
    // Escape has to reach the command to end it.
    bool bInUse(UINT nID) override;

    int bDragging = 0;
    CGPoint ptFirst;
    CGPoint ptSecond;

protected:
    // The dialog on the window, then the print or the file.
    void vOutput();
};

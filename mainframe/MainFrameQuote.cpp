// The quotation sheet of the main window.
#include "mainframe/MainFrame.h"

#include "platform/afx/ui/AfxMenu.h"
#include "printing/RCalcSheet.h"

void CMainFrame::OnQuote()
{
    CString strMenuText;
    if (CMenu* pMenu = GetMenu())
        pMenu->GetMenuString(32887, strMenuText, MF_BYCOMMAND);
    CRCalcSheet sheet(strGetQuoteCaption(strMenuText), this);
    sheet.DoModal();
}

/*
 * Asks for a text in a modal dialog built from an embedded script, encodes it as QR modules and
 * writes them as a bitmap in the temporary folder. The path goes into the caller's string only
 * after the write has succeeded, so each earlier return leaves that string alone.
 */
#include "platform/brelutils/ui/QRCodeImage.h"

#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/QRCode.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinResource_p.h"

namespace {

// The library carries its own dialog, as its DLL did.
const char* const kQRCodeScript = R"KVRES(
dialog 31101 "QR Code"
  label 1000 "&Text:"
  edit 1001 multiline wantreturn vscroll lines 4 chars 50
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end
)KVRES";

constexpr int kPixelsPerModule = 8;

HINSTANCE hLibraryModule()
{
    // Made on the first call and reused after that; a null result is not remembered, so the next
    // call tries again.
    static HINSTANCE s_hModule = nullptr;
    if (s_hModule == nullptr) {
        std::string strError;
        s_hModule = kvui::makeModule("BrelUtils", kQRCodeScript, {}, strError);
    }
    return s_hModule;
}

class CQRCodeTextDlg : public CDialog
{
public:
    CQRCodeTextDlg() : CDialog(BrelUtils::IDD_QRCODE_TEXT, AfxGetMainWnd()) {}
    void OnOK() override
    {
        // The text is copied while the edit control still exists, because the caller reads it
        // after DoModal has returned.
        GetDlgItemText(BrelUtils::IDC_QRCODE_TEXT, m_strText);
        CDialog::OnOK();
    }
    CString m_strText;
};

} // namespace

void GetQRCodeImage(CString& strPath)
{
    HINSTANCE hOld = AfxGetResourceHandle();
    // The dialog's template is in this module, so it must be the resource module until DoModal
    // ends; the old one goes back before any return.
    AfxSetResourceHandle(hLibraryModule());
    CQRCodeTextDlg dlg;
    const INT_PTR nResult = dlg.DoModal();
    AfxSetResourceHandle(hOld);
    if (nResult != IDOK || dlg.m_strText.IsEmpty())
        return;
    // The program's bytes go in as they are: byte mode reads them as Latin-1,
    // which the program's code page matches outside 0x80 to 0x9F.
    const BrelUtils::QRModules modules = BrelUtils::EncodeQRCode(std::string(dlg.m_strText, size_t(dlg.m_strText.GetLength())));
    if (modules.empty()) {
        AfxMessageBox("The text is too long for a QR code.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    char szTemp[MAX_PATH] = {};
    GetTempPath(MAX_PATH, szTemp);
    CString strFile = szTemp;
    if (!strFile.IsEmpty() && strFile[strFile.GetLength() - 1] != '\\')
        strFile += '\\';
    strFile += "QRCode.bmp";
    if (!BrelUtils::WriteQRCodeBitmap(modules, kPixelsPerModule, strFile)) {
        AfxMessageBox("The QR-code picture could not be written to " + strFile + ".", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    strPath = strFile;
}

// The print dialogs over the framework's templates, the device-mode and
// device-names blocks they exchange, and the spooler's list of printers,
// which holds the printers this platform drives (the PDF printer).
#include "platform/afx/ui/AfxPrintDlg.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/ui/WinResource_p.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace kvprintdlg {

// One paper the dialogs offer. The table built from these feeds the paper combo box, the filter in
// mergedDevMode and the DeviceCapabilities answers, so a new row reaches all three. The page
// layout has its own switch over the codes in pageSizeOf, where a code without a case prints as
// A4.
struct PaperDesc
{
    short nCode;
    const char* pszName;
    int nWidth; // tenths of a millimetre, portrait
    int nHeight;
};

// The row order is the order in which DC_PAPERS and DC_PAPERSIZE answer, and callers pair those
// two lists by index. Letter shows the unit: 8.5 x 11 inches at 254 tenths of a millimetre each is
// 2159 x 2794.
const PaperDesc kPapers[] = {
    {DMPAPER_LETTER, "Letter", 2159, 2794}, {DMPAPER_LEGAL, "Legal", 2159, 3556}, {DMPAPER_A3, "A3", 2970, 4200},
    {DMPAPER_A4, "A4", 2100, 2970},         {DMPAPER_A5, "A5", 1480, 2100},       {DMPAPER_A2, "A2", 4200, 5940},
};

// Caps a device mode's copies, bounds the copies box and answers DC_COPIES. It has to fit the
// short that dmCopies is.
const int kMaxCopies = 999;

// Found by name and passed around as pointers into the static kPrinters table, so the pointers
// stay valid for the whole run and nobody frees them.
struct PrinterDesc
{
    const char* pszName;
    const char* pszDriver;
    const char* pszPort;
};

// The printers this platform has a driver for.
const PrinterDesc kPrinters[] = {{KV_PDF_PRINTER_NAME, KV_PDF_DRIVER_NAME, KV_PDF_PORT_NAME},
                                  {KV_PDFCREATOR_NAME, KV_PDFCREATOR_NAME, KV_PDFCREATOR_PORT}};

// Ignores case; null and unknown names both give null. Callers go on with the table's spelling
// (pszName), not the one they were given.
const PrinterDesc* findPrinter(const char* pszName)
{
    if (!pszName)
        return nullptr;
    for (const PrinterDesc& p : kPrinters)
        if (CString(pszName).CompareNoCase(p.pszName) == 0)
            return &p;
    return nullptr;
}

// The user's default printer, where the desktop keeps it ("Device": name,
// driver and port); the PDF printer when it names none this platform drives.
// A change by the program holds for its own run only, so a job that switches
// it for a moment can never leave the machine's default changed.
CString configuredPrinter()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", 0, KEY_READ,
                     &hKey) != ERROR_SUCCESS)
        return KV_PDF_PRINTER_NAME;
    // One byte more than nSize allows, and zeroed, so the text ends even when the stored value
    // carries no terminator.
    char sz[256] = {};
    DWORD nType = 0, nSize = sizeof(sz) - 1;
    const bool bRead = RegQueryValueEx(hKey, "Device", nullptr, &nType, reinterpret_cast<LPBYTE>(sz), &nSize) ==
                           ERROR_SUCCESS && nType == REG_SZ;
    RegCloseKey(hKey);
    CString strName = bRead ? CString(sz) : CString();
    // The value reads "name,driver,port", and only the name counts: "Microsoft Print to
    // PDF,winspool,X:" is cut at the first comma. Driver and port come from kPrinters instead.
    if (int nComma = strName.Find(','); nComma >= 0)
        strName = strName.Left(nComma);
    strName.Trim();
    const PrinterDesc* pPrinter = findPrinter(strName);
    return pPrinter ? CString(pPrinter->pszName) : CString(KV_PDF_PRINTER_NAME);
}

// Reads the setting once, at the first call; a later change of the desktop's setting goes unseen.
// The reference is writable because SetDefaultPrinter assigns through it.
CString& defaultPrinter()
{
    static CString s(configuredPrinter());
    return s;
}

// One value for the whole process. runPrintDlg and runPageSetupDlg set it to 0 first, so after a
// FALSE result 0 means the user cancelled and another value names the failure.
DWORD& commDlgError()
{
    static DWORD d = 0;
    return d;
}

// The same numbers stand as literals in kPrintTemplates, so change both together. 1056 to 1058 and
// 1059 to 1060 must stay consecutive: the message map and CheckRadioButton treat them as ranges.
const int kIdPrinter = 1139, kIdPaper = 1137, kIdPortrait = 1059, kIdLandscape = 1060, kIdAll = 1056,
          kIdSelection = 1057, kIdPages = 1058, kIdFrom = 1152, kIdTo = 1153, kIdCopies = 1154, kIdToFile = 1040,
          kIdCollate = 1041, kIdLeft = 1155, kIdTop = 1156, kIdRight = 1157, kIdBottom = 1158,
          kIdMarginGroup = 1075;

// The framework's templates of the three dialogs, joined to its resources
// the first time a print dialog runs.
const char* const kPrintTemplates = R"KVRES(
dialog 1538 "Print"
  group "Printer"
    row
      label 1093 "&Name:"
      droplist 1139 width 240
    end
    row
      label 1094 "Paper si&ze:"
      droplist 1137 width 120
      radio 1059 "P&ortrait" group
      radio 1060 "&Landscape"
    end
    check 1040 "Print to fi&le"
  end
  row
    group "Print range"
      radio 1056 "&All" group
      radio 1057 "S&election"
      row
        radio 1058 "&Pages"
        label 1089 "&from:"
        edit 1152 number chars 5
        label 1090 "&to:"
        edit 1153 number chars 5
      end
    end
    group "Copies"
      row
        label 1092 "Number of &copies:"
        edit 1154 number chars 4
      end
      check 1041 "C&ollate"
    end
  end
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

dialog 1539 "Print Setup"
  group "Printer"
    row
      label 1093 "&Name:"
      droplist 1139 width 240
    end
  end
  row
    group "Paper"
      row
        label 1094 "Si&ze:"
        droplist 1137 width 120
      end
    end
    group "Orientation"
      radio 1059 "P&ortrait" group
      radio 1060 "L&andscape"
    end
  end
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

dialog 1546 "Page Setup"
  row
    group "Paper"
      row
        label 1094 "Si&ze:"
        droplist 1137 width 120
      end
      row
        label 1093 "&Printer:"
        droplist 1139 width 200
      end
    end
    group "Orientation"
      radio 1059 "P&ortrait" group
      radio 1060 "L&andscape"
    end
  end
  group 1075 "Margins"
    row
      label 1095 "&Left:"
      edit 1155 chars 6
      label 1096 "&Right:"
      edit 1157 chars 6
    end
    row
      label 1097 "&Top:"
      edit 1156 chars 6
      label 1098 "&Bottom:"
      edit 1158 chars 6
    end
  end
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end
)KVRES";

void ensureTemplates()
{
    static bool s_bDone = false;
    if (s_bDone)
        return;
    // Set before parsing, so the templates are joined to the framework's script at most once,
    // whatever the parser returns.
    s_bDone = true;
    std::string err;
    kvres::parseScript(kPrintTemplates, "print dialogs", kvui::frameworkModule()->script, err);
}

// What a device-names block says, read while it is locked.
struct DevNamesText
{
    CString strDriver, strDevice, strPort;
    // Tells that the block could be locked and holds a full header, not that the printer it names
    // exists here.
    bool bValid = false;
};

// Copies the three texts out, so the result outlives the lock. A null, unlockable or too small
// block gives empty texts and bValid false.
DevNamesText readNames(HGLOBAL hDevNames)
{
    DevNamesText n;
    SIZE_T nSize = hDevNames ? GlobalSize(hDevNames) : 0;
    auto* p = static_cast<const char*>(hDevNames ? GlobalLock(hDevNames) : nullptr);
    if (!p)
        return n;
    // The offsets come from the caller's block, so reading stops at the block's end: an offset
    // past it gives an empty text, and a text without a terminator ends with the block.
    auto at = [&](WORD wOffset) {
        CString s;
        for (SIZE_T i = wOffset; i < nSize && p[i]; ++i)
            s += p[i];
        return s;
    };
    const auto* dn = reinterpret_cast<const DEVNAMES*>(p);
    if (nSize >= sizeof(DEVNAMES)) {
        n.strDriver = at(dn->wDriverOffset);
        n.strDevice = at(dn->wDeviceOffset);
        n.strPort = at(dn->wOutputOffset);
        n.bValid = true;
    }
    GlobalUnlock(hDevNames);
    return n;
}

// Copies only a block that holds a whole DEVMODE, and leaves dm as it was on failure. Driver data
// behind the structure is left out.
bool readDevMode(HGLOBAL hDevMode, DEVMODE& dm)
{
    auto* p = static_cast<const DEVMODE*>(hDevMode ? GlobalLock(hDevMode) : nullptr);
    if (!p)
        return false;
    bool bOk = GlobalSize(hDevMode) >= sizeof(DEVMODE);
    if (bOk)
        dm = *p;
    GlobalUnlock(hDevMode);
    return bOk;
}

// The printer's device mode with the fields of pIn that it knows taken over.
DEVMODE mergedDevMode(const PrinterDesc& pr, const DEVMODE* pIn)
{
    // Starts from the defaults and takes over a field only when its flag is set and its value is
    // usable here. Paper code 256 is not in kPapers, so the paper stays A4; 5000 copies become
    // 999. A free paper length and width are not taken over.
    DEVMODE dm;
    KvDefaultDevMode(&dm);
    // strncpy fills the rest of the range with zeros, so nothing of the longer default name stays
    // behind a shorter one. The last byte is still zero from KvDefaultDevMode.
    std::strncpy(dm.dmDeviceName, pr.pszName, CCHDEVICENAME - 1);
    dm.dmFields |= DM_COLLATE;
    dm.dmCollate = DMCOLLATE_FALSE;
    if (!pIn)
        return dm;
    if ((pIn->dmFields & DM_ORIENTATION) &&
        (pIn->dmOrientation == DMORIENT_PORTRAIT || pIn->dmOrientation == DMORIENT_LANDSCAPE))
        dm.dmOrientation = pIn->dmOrientation;
    if (pIn->dmFields & DM_PAPERSIZE)
        for (const PaperDesc& p : kPapers)
            if (p.nCode == pIn->dmPaperSize)
                dm.dmPaperSize = p.nCode;
    if ((pIn->dmFields & DM_COPIES) && pIn->dmCopies > 0)
        dm.dmCopies = short(std::min<int>(pIn->dmCopies, kMaxCopies));
    if (pIn->dmFields & DM_COLLATE)
        dm.dmCollate = pIn->dmCollate == DMCOLLATE_TRUE ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
    // One resolution serves both axes; the input's dmYResolution is not looked at.
    if ((pIn->dmFields & DM_PRINTQUALITY) && pIn->dmPrintQuality > 0)
        dm.dmPrintQuality = dm.dmYResolution = pIn->dmPrintQuality;
    return dm;
}

// Writes bytes into the block behind h when they fit, so that every holder
// of the handle sees the change; else a new block takes its place (handles
// may change, as they may in Win32).
void updateBlock(HGLOBAL& h, const void* pData, size_t nSize)
{
    // A larger block is kept at its size, with its old bytes behind the new data. For device names
    // that does not show, as readers go by the offsets in the header.
    if (h && GlobalSize(h) >= nSize)
        if (void* p = GlobalLock(h)) {
            std::memcpy(p, pData, nSize);
            GlobalUnlock(h);
            return;
        }
    HGLOBAL hNew = GlobalAlloc(GHND, nSize);
    if (void* p = GlobalLock(hNew)) {
        std::memcpy(p, pData, nSize);
        GlobalUnlock(hNew);
    }
    // From here on other copies of the old handle are dead. h is a reference so that the caller's
    // record gets the new one.
    if (h)
        GlobalFree(h);
    h = hNew;
}

// The printer's unprintable border in tenths of a millimetre, from a
// printer DC's physical offsets and sizes: left, top, right, bottom.
RECT printerMinMargins(const PrinterDesc& pr, const DEVMODE& dm)
{
    // Stays all zero when no device context can be made, which leaves only the caller's own
    // minimum in minMarginsOf.
    RECT rc {0, 0, 0, 0};
    // The context is made only to ask for its measures and is deleted below. No document starts on
    // it, so a prompting port asks for no file.
    HDC h = CreateDC(pr.pszDriver, pr.pszName, pr.pszPort, &dm);
    if (!h)
        return rc;
    // Tenths of a millimetre per device pixel, an inch being 254 of them. At 600 dpi an offset of
    // 100 pixels is 42.3, stored as 42 (4.2 mm).
    double dx = 254.0 / GetDeviceCaps(h, LOGPIXELSX), dy = 254.0 / GetDeviceCaps(h, LOGPIXELSY);
    int nOffX = GetDeviceCaps(h, PHYSICALOFFSETX), nOffY = GetDeviceCaps(h, PHYSICALOFFSETY);
    // The far borders have no capability of their own: they are what the sheet has left after the
    // near offset and the printable area.
    int nRight = GetDeviceCaps(h, PHYSICALWIDTH) - GetDeviceCaps(h, HORZRES) - nOffX;
    int nBottom = GetDeviceCaps(h, PHYSICALHEIGHT) - GetDeviceCaps(h, VERTRES) - nOffY;
    rc = RECT {LONG(std::lround(nOffX * dx)), LONG(std::lround(nOffY * dy)), LONG(std::lround(nRight * dx)),
               LONG(std::lround(nBottom * dy))};
    DeleteDC(h);
    return rc;
}

void fillPrinters(CWnd* pDlg, const CString& strCurrent)
{
    auto* pCombo = static_cast<CComboBox*>(pDlg->GetDlgItem(kIdPrinter));
    if (!pCombo)
        return;
    pCombo->ResetContent();
    for (const PrinterDesc& p : kPrinters) {
        int n = pCombo->AddString(p.pszName);
        if (strCurrent.CompareNoCase(p.pszName) == 0)
            pCombo->SetCurSel(n);
    }
    // A name that is not in the list still leaves a choice in the box, since chosenPrinter, and
    // with it OK, needs one.
    if (pCombo->GetCurSel() < 0)
        pCombo->SetCurSel(0);
}

// Goes by the text shown, not by the index, so it does not depend on the order of the list. Null
// when the text names no known printer; the OK handlers then keep the dialog open.
const PrinterDesc* chosenPrinter(CWnd* pDlg)
{
    CString s;
    pDlg->GetDlgItemText(kIdPrinter, s);
    return findPrinter(s);
}

void fillPapers(CWnd* pDlg, short nCurrent)
{
    auto* pCombo = static_cast<CComboBox*>(pDlg->GetDlgItem(kIdPaper));
    if (!pCombo)
        return;
    pCombo->ResetContent();
    for (const PaperDesc& p : kPapers) {
        int n = pCombo->AddString(p.pszName);
        // The code travels with the entry, so readPaperControls gets it back without knowing the
        // order of kPapers.
        pCombo->SetItemData(n, DWORD_PTR(p.nCode));
        if (p.nCode == nCurrent)
            pCombo->SetCurSel(n);
    }
}

// The paper and orientation the controls show, into dm.
void readPaperControls(CWnd* pDlg, DEVMODE& dm)
{
    // Without a combo box or a selection, dm keeps the paper it had; the same goes for the
    // orientation when the dialog has no such buttons.
    auto* pCombo = static_cast<CComboBox*>(pDlg->GetDlgItem(kIdPaper));
    if (pCombo && pCombo->GetCurSel() >= 0)
        dm.dmPaperSize = short(pCombo->GetItemData(pCombo->GetCurSel()));
    if (pDlg->GetDlgItem(kIdPortrait))
        dm.dmOrientation = pDlg->IsDlgButtonChecked(kIdLandscape) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

void showPaperControls(CWnd* pDlg, const DEVMODE& dm)
{
    fillPapers(pDlg, dm.dmPaperSize);
    if (pDlg->GetDlgItem(kIdPortrait))
        pDlg->CheckRadioButton(kIdPortrait, kIdLandscape,
                               dm.dmOrientation == DMORIENT_LANDSCAPE ? kIdLandscape : kIdPortrait);
}

void enableItem(CWnd* pDlg, int nId, bool bEnable)
{
    if (CWnd* p = pDlg->GetDlgItem(nId))
        p->EnableWindow(bEnable);
}

// On a bad number it tells the user the range, moves the focus to the box and leaves nValue alone.
// A caller that gets false must return without ending the dialog.
bool readNumber(CWnd* pDlg, int nId, int nMin, int nMax, int& nValue)
{
    BOOL bOk = FALSE;
    UINT n = pDlg->GetDlgItemInt(nId, &bOk, FALSE);
    // A number beyond the int range turns negative in the cast and fails the lower bound, which is
    // a page number or 1 here.
    if (bOk && int(n) >= nMin && int(n) <= nMax) {
        nValue = int(n);
        return true;
    }
    CString strMin, strMax, strPrompt;
    strMin.Format("%d", nMin);
    strMax.Format("%d", nMax);
    AfxFormatString2(strPrompt, AFX_IDP_PARSE_INT_RANGE, strMin, strMax);
    AfxMessageBox(strPrompt, MB_ICONEXCLAMATION);
    if (CWnd* p = pDlg->GetDlgItem(nId))
        p->SetFocus();
    return false;
}

// True for a readable block even when pPrinter comes back null, as the printer it names may not be
// known here.
bool lockedNames(HGLOBAL hDevNames, const PrinterDesc*& pPrinter)
{
    DevNamesText n = readNames(hDevNames);
    pPrinter = n.bValid ? findPrinter(n.strDevice) : nullptr;
    return n.bValid;
}

// The printer and device mode a dialog starts from: the blocks given, or
// the default printer. false (and the error code set) when there is none.
bool startingPoint(HGLOBAL hDevNames, HGLOBAL hDevMode, const PrinterDesc*& pPrinter, DEVMODE& dm)
{
    pPrinter = nullptr;
    if (hDevNames)
        lockedNames(hDevNames, pPrinter);
    DEVMODE given {};
    bool bGiven = hDevMode && readDevMode(hDevMode, given);
    // The name inside the device mode is the second choice, used when the names block is absent,
    // unreadable or names an unknown printer.
    if (!pPrinter && bGiven)
        pPrinter = findPrinter(given.dmDeviceName);
    // A printer that is gone gives way to the default one.
    if (!pPrinter)
        pPrinter = findPrinter(defaultPrinter());
    if (!pPrinter) {
        commDlgError() = PDERR_NODEFAULTPRN;
        return false;
    }
    // The caller's mode is filtered even when it belongs to this very printer, so the dialogs
    // start only from papers and copy counts they can show.
    dm = mergedDevMode(*pPrinter, bGiven ? &given : nullptr);
    return true;
}

// Writes the choice back through the caller's handles, in place where the blocks are big enough.
// Call it only once the choice is final: with an in-place write there is no way back for a cancel.
void storeBlocks(HGLOBAL& hDevNames, HGLOBAL& hDevMode, const PrinterDesc& pr, const DEVMODE& dm)
{
    DEVMODE dmOut = dm;
    dmOut.dmSize = sizeof(DEVMODE);
    // Only the structure itself is stored, so the mode must not announce driver data behind it.
    dmOut.dmDriverExtra = 0;
    updateBlock(hDevMode, &dmOut, sizeof(dmOut));
    WORD wDefault = defaultPrinter().CompareNoCase(pr.pszName) == 0 ? DN_DEFAULTPRN : 0;
    // A temporary block, because the offsets have to be worked out before the size is known. Its
    // bytes are copied into the caller's block and it is freed here.
    HGLOBAL hNames = KvMakeDevNamesBlock(pr.pszDriver, pr.pszName, pr.pszPort, wDefault);
    if (const void* p = GlobalLock(hNames)) {
        updateBlock(hDevNames, p, GlobalSize(hNames));
        GlobalUnlock(hNames);
    }
    GlobalFree(hNames);
}

// The default printer's blocks for a request without a dialog; false (and
// the error code) when the record holds blocks already or there is no
// printer.
bool defaultBlocks(HGLOBAL& hDevNames, HGLOBAL& hDevMode, const PrinterDesc*& pPrinter, DEVMODE& dm)
{
    // The request returns new blocks in these handles, so both must be null on entry; otherwise
    // the caller's blocks would be overwritten with the defaults.
    if (hDevMode || hDevNames) {
        commDlgError() = PDERR_RETDEFFAILURE;
        return false;
    }
    pPrinter = findPrinter(defaultPrinter());
    if (!pPrinter) {
        commDlgError() = PDERR_NODEFAULTPRN;
        return false;
    }
    dm = mergedDevMode(*pPrinter, nullptr);
    storeBlocks(hDevNames, hDevMode, *pPrinter, dm);
    return true;
}

// Runs the dialog on a working copy of the record (a cancel leaves the
// caller's alone); the copy as the dialog left it into rec on OK.
template <class Dlg, class Rec, class Edit>
bool runOnCopy(Dlg& dlg, Rec& rDialogRec, Rec& rec, Edit& edit)
{
    // The handlers read the dialog's own record member, so the working record is put there for the
    // run and the dialog's own is put back on every outcome. The caller decides afterwards what to
    // keep of rec.
    ensureTemplates();
    Rec own = rDialogRec;
    rDialogRec = rec;
    if (!dlg.m_pParentWnd && rec.hwndOwner)
        dlg.m_pParentWnd = CWnd::FromHandle(rec.hwndOwner);
    // The edit state is on the caller's stack, so the pointer is valid only during the run and is
    // cleared after it. The handlers take null to mean that the dialog was not started through
    // here.
    dlg.m_pKvEdit = &edit;
    // The qualified call matters: a plain DoModal would land in the print dialogs' own override,
    // which calls the run function that led here, and so on without end.
    INT_PTR nResult = dlg.CDialog::DoModal();
    dlg.m_pKvEdit = nullptr;
    Rec work = rDialogRec;
    rDialogRec = own;
    if (nResult != IDOK) {
        // -1 says the window could not be made. A plain cancel sets no error, so the two can be
        // told apart.
        if (nResult == -1)
            commDlgError() = CDERR_INITIALIZATION;
        return false;
    }
    rec = work;
    return true;
}

// The printer combo's new choice: the paper and orientation shown carry over.
template <class Edit>
const PrinterDesc* switchPrinter(CWnd* pDlg, Edit& edit)
{
    const PrinterDesc* pr = chosenPrinter(pDlg);
    if (!pr)
        return nullptr;
    // Must come before the merge: it puts what the controls show into edit.dm, and the merge then
    // carries that to the new printer. The other way round, unsaved paper choices would be lost.
    readPaperControls(pDlg, edit.dm);
    edit.pPrinter = pr;
    edit.dm = mergedDevMode(*pr, &edit.dm);
    showPaperControls(pDlg, edit.dm);
    return pr;
}

// Margin texts in the dialog's unit: millimetres for hundredths of a
// millimetre, inches for thousandths of an inch.
CString marginText(LONG nValue, bool bMetric)
{
    CString s;
    s.Format(bMetric ? "%.2f" : "%.3f", nValue / (bMetric ? 100.0 : 1000.0));
    // Strips zeros only while there is a decimal point, so whole numbers keep theirs. 1250
    // thousandths go "1.250", "1.25"; 10000 hundredths go "100.00", "100.0", "100.", "100" and
    // stop there.
    while (s.Find('.') >= 0 && (s.Right(1) == "0" || s.Right(1) == "."))
        s = s.Left(s.GetLength() - 1);
    return s;
}

// The inverse of marginText: "1.25" in inches gives 1250, "25" in millimetres gives 2500. On false
// nValue is unchanged.
bool parseMargin(const CString& s, bool bMetric, LONG& nValue)
{
    CString t = s;
    t.Trim();
    if (t.IsEmpty())
        return false;
    char* pEnd = nullptr;
    double d = std::strtod(t, &pEnd);
    // The whole text must be a number, so "25mm" fails. The negated comparison turns away
    // not-a-number as well as negatives, and the upper limit keeps the product below well inside a
    // LONG.
    if (!pEnd || *pEnd || !(d >= 0) || d > 10000)
        return false;
    nValue = LONG(std::lround(d * (bMetric ? 100.0 : 1000.0)));
    return true;
}

// Tenths of a millimetre into the page-setup unit.
LONG toUnit(LONG nTenthsMm, bool bMetric)
{
    // A4's width of 2100 becomes 21000 hundredths of a millimetre, or 8268 thousandths of an inch
    // (8267.7 rounded).
    return bMetric ? nTenthsMm * 10 : LONG(std::lround(nTenthsMm * 1000.0 / 254.0));
}

// The sides follow the orientation, since KvPaperSize swaps them: A4 landscape in metric is 29700
// by 21000. The margin check in OnOK relies on x being the width as printed.
POINT paperInUnit(const DEVMODE& dm, bool bMetric)
{
    SIZE sz = KvPaperSize(&dm);
    return POINT {toUnit(sz.cx, bMetric), toUnit(sz.cy, bMetric)};
}

} // namespace kvprintdlg

using namespace kvprintdlg;

// CreateDC asks this before it makes a context, so a printer has to be in kPrinters before
// anything can print to it.
bool KvHasPrinterDriver(LPCSTR pszDevice) { return findPrinter(pszDevice) != nullptr; }

// ---- blocks ---------------------------------------------------------------------

HGLOBAL KvMakeDevModeBlock(const DEVMODE* pDevMode)
{
    // Without a mode the block holds the defaults of the first printer in kPrinters, which need
    // not be the user's default printer.
    DEVMODE dm;
    if (pDevMode)
        dm = *pDevMode;
    else
        dm = mergedDevMode(kPrinters[0], nullptr);
    // These two describe the block as it is made here, whatever the caller's copy said: the bare
    // structure with nothing behind it.
    dm.dmSize = sizeof(DEVMODE);
    dm.dmDriverExtra = 0;
    HGLOBAL h = GlobalAlloc(GHND, sizeof(DEVMODE));
    if (auto* p = static_cast<DEVMODE*>(GlobalLock(h))) {
        *p = dm;
        GlobalUnlock(h);
    }
    return h;
}

// Lays out the header, then driver, device and port, each with its terminator. Null names become
// empty strings, so each offset points at a valid text. The caller owns the block.
HGLOBAL KvMakeDevNamesBlock(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, WORD wDefault)
{
    const char* parts[3] = {lpszDriver ? lpszDriver : "", lpszDevice ? lpszDevice : "", lpszOutput ? lpszOutput : ""};
    size_t nSize = sizeof(DEVNAMES);
    WORD offsets[3];
    for (int i = 0; i < 3; ++i) {
        // Each text starts where the one before it ended: with a header of 8 bytes and a driver
        // name of 8 characters, the driver is at 8 and the device at 17.
        offsets[i] = WORD(nSize);
        nSize += std::strlen(parts[i]) + 1;
    }
    // The offsets are 16 bits wide. Those above may already have been cut short, so a block this
    // large is given up before anything uses them.
    if (nSize > 0xFFFF)
        return nullptr;
    HGLOBAL h = GlobalAlloc(GHND, nSize);
    auto* p = static_cast<char*>(GlobalLock(h));
    if (!p)
        return h;
    auto* dn = reinterpret_cast<DEVNAMES*>(p);
    dn->wDriverOffset = offsets[0];
    dn->wDeviceOffset = offsets[1];
    dn->wOutputOffset = offsets[2];
    dn->wDefault = wDefault;
    for (int i = 0; i < 3; ++i)
        std::memcpy(p + offsets[i], parts[i], std::strlen(parts[i]) + 1);
    GlobalUnlock(h);
    return h;
}

// The names block is required, the mode block is not: without a readable one the context gets the
// default mode. The caller deletes the context.
HDC KvCreateDCFromBlocks(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    DevNamesText n = readNames(hDevNames);
    if (!n.bValid)
        return nullptr;
    DEVMODE dm;
    bool bMode = readDevMode(hDevMode, dm);
    return CreateDC(n.strDriver, n.strDevice, n.strPort, bMode ? &dm : nullptr);
}

DWORD CommDlgExtendedError() { return commDlgError(); }

// ---- the spooler ------------------------------------------------------------

namespace kvprintdlg {

// An open printer handle is the address of one of these. It counts as valid only while it is in
// openPrinters.
struct OpenPrinterRec
{
    uint32_t nMagic = 0x4B565052;
    const PrinterDesc* pPrinter = nullptr;
};

// The list is never destroyed, so it can still be used while static objects are torn down at exit.
std::vector<OpenPrinterRec*>& openPrinters()
{
    static auto* s = new std::vector<OpenPrinterRec*>;
    return *s;
}

// Compares addresses and reads a record only after it was found in the list, so a closed or
// made-up handle gives null and is not followed.
const PrinterDesc* printerOf(HANDLE h)
{
    for (OpenPrinterRec* p : openPrinters())
        if (p == h)
            return p->pPrinter;
    return nullptr;
}

// The spooler's level records: the fixed records first, one after another,
// then their strings (and device modes) in the same caller buffer. With no
// room (or no buffer) only the size is counted.
class InfoPacker
{
public:
    // Starts behind the fixed records. The position goes on counting when there is no buffer,
    // which lets one class serve both the measuring and the writing pass.
    InfoPacker(LPBYTE pBuf, size_t nSize, size_t nFixed) : m_pBuf(pBuf), m_nSize(nSize), m_nPos(nFixed) {}
    bool fits() const { return m_pBuf && m_nPos <= m_nSize; }
    size_t used() const { return m_nPos; }
    LPBYTE reserve(size_t n)
    {
        // Rounds up to a multiple of 8 for the structure that follows: 61 becomes 64, 64 stays.
        // The gap counts towards the size in both passes.
        m_nPos = (m_nPos + 7) & ~size_t(7);
        LPBYTE p = m_pBuf && m_nPos + n <= m_nSize ? m_pBuf + m_nPos : nullptr;
        m_nPos += n;
        return p;
    }
    // Returns the text's address in the caller's buffer, which goes straight into the record, or
    // null when only measuring. Strings need no alignment and are packed tight.
    LPSTR add(const char* psz)
    {
        size_t n = std::strlen(psz) + 1;
        LPBYTE p = m_pBuf && m_nPos + n <= m_nSize ? m_pBuf + m_nPos : nullptr;
        m_nPos += n;
        if (p)
            std::memcpy(p, psz, n);
        return reinterpret_cast<LPSTR>(p);
    }

private:
    LPBYTE m_pBuf;
    size_t m_nSize;
    size_t m_nPos;
};

// Takes every level but 1 for level 2, so callers must reject other levels first.
size_t infoSize(DWORD dwLevel) { return dwLevel == 1 ? sizeof(PRINTER_INFO_1) : sizeof(PRINTER_INFO_2); }

// One printer's level-1 or level-2 record into pFixed (when the packer has
// room), its strings through the packer.
void packPrinter(const PrinterDesc& pr, DWORD dwLevel, LPBYTE pFixed, InfoPacker& pk)
{
    // The record is built in a local and copied into place at the end, so pFixed needs no
    // alignment. Its pointers lead into the same caller buffer, which must therefore stay where it
    // is while they are used.
    if (dwLevel == 1) {
        PRINTER_INFO_1 info {};
        CString strDesc;
        strDesc.Format("%s,%s,", pr.pszName, pr.pszDriver);
        info.Flags = 0x00800000; // PRINTER_ENUM_ICON8: a printer, not a container
        info.pDescription = pk.add(strDesc);
        info.pName = pk.add(pr.pszName);
        info.pComment = pk.add("");
        if (pFixed)
            std::memcpy(pFixed, &info, sizeof(info));
        return;
    }
    PRINTER_INFO_2 info {};
    info.pPrinterName = pk.add(pr.pszName);
    info.pShareName = pk.add("");
    info.pPortName = pk.add(pr.pszPort);
    info.pDriverName = pk.add(pr.pszName);
    info.pComment = pk.add("");
    info.pLocation = pk.add("");
    info.pSepFile = pk.add("");
    info.pPrintProcessor = pk.add("winprint");
    info.pDatatype = pk.add("RAW");
    info.pParameters = pk.add("");
    // The measuring pass gets null here but still counts the space. Both passes must make the same
    // calls in the same order, or the size reported would not match the size written.
    if (LPBYTE pMode = pk.reserve(sizeof(DEVMODE))) {
        DEVMODE dm = mergedDevMode(pr, nullptr);
        std::memcpy(pMode, &dm, sizeof(dm));
        info.pDevMode = reinterpret_cast<LPDEVMODE>(pMode);
    }
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL |
                      (defaultPrinter().CompareNoCase(pr.pszName) == 0 ? PRINTER_ATTRIBUTE_DEFAULT : 0);
    info.Priority = info.DefaultPriority = 1;
    if (pFixed)
        std::memcpy(pFixed, &info, sizeof(info));
}

// Packs the printers into the buffer; the size needed, and false when it
// does not fit.
bool packPrinters(const std::vector<const PrinterDesc*>& printers, DWORD dwLevel, LPBYTE pBuf, DWORD cbBuf,
                  size_t& nNeeded)
{
    // Runs twice over the same printers, first to count and then to write. nNeeded is set either
    // way, and nothing is written unless the whole result fits.
    size_t nFixed = infoSize(dwLevel);
    InfoPacker measure(nullptr, 0, nFixed * printers.size());
    for (const PrinterDesc* pr : printers)
        packPrinter(*pr, dwLevel, nullptr, measure);
    nNeeded = measure.used();
    if (!pBuf || cbBuf < nNeeded)
        return false;
    InfoPacker pk(pBuf, cbBuf, nFixed * printers.size());
    // Record i goes at i * nFixed and its texts follow behind the last record, so the caller can
    // read the front of the buffer as an array.
    for (size_t i = 0; i < printers.size(); ++i)
        packPrinter(*printers[i], dwLevel, pBuf + i * nFixed, pk);
    return true;
}

} // namespace kvprintdlg

BOOL OpenPrinter(LPSTR pPrinterName, HANDLE* phPrinter, void*)
{
    if (!phPrinter)
        return SetLastError(ERROR_INVALID_PARAMETER), FALSE;
    *phPrinter = nullptr;
    const PrinterDesc* pr = findPrinter(pPrinterName);
    if (!pr)
        return SetLastError(ERROR_INVALID_PRINTER_NAME), FALSE;
    // Each call makes a record of its own, so two opens of one printer give two handles, and each
    // needs its ClosePrinter.
    auto* rec = new OpenPrinterRec;
    rec->pPrinter = pr;
    openPrinters().push_back(rec);
    *phPrinter = rec;
    return TRUE;
}

BOOL ClosePrinter(HANDLE hPrinter)
{
    auto& v = openPrinters();
    for (auto it = v.begin(); it != v.end(); ++it)
        if (*it == hPrinter) {
            delete *it;
            // Erasing makes the iterator invalid, so the loop must be left at once. A second close
            // of the same handle finds nothing and fails.
            v.erase(it);
            return TRUE;
        }
    return SetLastError(ERROR_INVALID_HANDLE), FALSE;
}

// Meant to be called twice: with no buffer it fails with ERROR_INSUFFICIENT_BUFFER and sets
// *pcbNeeded, and a second call with that many bytes succeeds.
BOOL GetPrinter(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded)
{
    const PrinterDesc* pr = printerOf(hPrinter);
    if (!pr)
        return SetLastError(ERROR_INVALID_HANDLE), FALSE;
    if (Level != 1 && Level != 2)
        return SetLastError(ERROR_INVALID_LEVEL), FALSE;
    size_t nNeeded = 0;
    bool bFits = packPrinters({pr}, Level, pPrinter, cbBuf, nNeeded);
    if (pcbNeeded)
        *pcbNeeded = DWORD(nNeeded);
    return bFits ? TRUE : (SetLastError(ERROR_INSUFFICIENT_BUFFER), FALSE);
}

BOOL EnumPrinters(DWORD Flags, LPSTR, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf, LPDWORD pcbNeeded,
                  LPDWORD pcReturned)
{
    if (pcReturned)
        *pcReturned = 0;
    if (Level != 1 && Level != 2)
        return SetLastError(ERROR_INVALID_LEVEL), FALSE;
    // Only local printers exist here; a list of connections is empty.
    std::vector<const PrinterDesc*> printers;
    if (Flags & PRINTER_ENUM_LOCAL)
        for (const PrinterDesc& pr : kPrinters)
            printers.push_back(&pr);
    size_t nNeeded = 0;
    bool bFits = packPrinters(printers, Level, pPrinterEnum, cbBuf, nNeeded);
    if (pcbNeeded)
        *pcbNeeded = DWORD(nNeeded);
    // Has to come before the size check: packPrinters reports false for a null buffer even when
    // there is nothing to pack, and an empty list is a success with a count of 0.
    if (printers.empty())
        return TRUE;
    if (!bFits)
        return SetLastError(ERROR_INSUFFICIENT_BUFFER), FALSE;
    if (pcReturned)
        *pcReturned = DWORD(printers.size());
    return TRUE;
}

// The handle decides; the device name counts only when the handle is not an open one. No dialog
// appears here, whatever fMode asks for.
LONG DocumentProperties(HWND, HANDLE hPrinter, LPSTR pDeviceName, LPDEVMODE pDevModeOutput,
                        const DEVMODE* pDevModeInput, DWORD fMode)
{
    const PrinterDesc* pr = printerOf(hPrinter);
    if (!pr)
        pr = findPrinter(pDeviceName);
    if (!pr)
        return -1;
    // The answer to a size request. No driver data is added, so it is the same for each printer.
    if (fMode == 0)
        return LONG(sizeof(DEVMODE));
    // Merged into a local first, so a caller may pass the same structure for input and output.
    DEVMODE dm = mergedDevMode(*pr, (fMode & DM_IN_BUFFER) ? pDevModeInput : nullptr);
    if (fMode & DM_OUT_BUFFER) {
        if (!pDevModeOutput)
            return -1;
        *pDevModeOutput = dm;
    }
    return IDOK;
}

// With a null pOutput the list capabilities return only the count, for the caller to size its
// array. Unknown devices and capabilities give -1.
int DeviceCapabilities(LPCSTR pDevice, LPCSTR, WORD fwCapability, LPSTR pOutput, const DEVMODE*)
{
    if (!findPrinter(pDevice))
        return -1;
    switch (fwCapability) {
    case DC_PAPERS:
        if (pOutput)
            for (size_t i = 0; i < std::size(kPapers); ++i) {
                WORD w = WORD(kPapers[i].nCode);
                std::memcpy(pOutput + i * sizeof(WORD), &w, sizeof(w));
            }
        return int(std::size(kPapers));
    case DC_PAPERSIZE:
        if (pOutput)
            for (size_t i = 0; i < std::size(kPapers); ++i) {
                POINT pt {kPapers[i].nWidth, kPapers[i].nHeight};
                std::memcpy(pOutput + i * sizeof(POINT), &pt, sizeof(pt));
            }
        return int(std::size(kPapers));
    case DC_COPIES: return kMaxCopies;
    // The angle in degrees by which landscape is turned from portrait.
    case DC_ORIENTATION: return 90;
    default: return -1;
    }
}

BOOL GetDefaultPrinter(LPSTR pszBuffer, LPDWORD pcchBuffer)
{
    if (!pcchBuffer)
        return SetLastError(ERROR_INVALID_PARAMETER), FALSE;
    const CString& s = defaultPrinter();
    if (s.IsEmpty())
        return SetLastError(ERROR_FILE_NOT_FOUND), FALSE;
    // Counted with the terminator: "Microsoft Print to PDF" has 22 characters and needs 23. A
    // buffer that is too small gets nothing written, only the size is returned.
    DWORD nNeeded = DWORD(s.GetLength() + 1);
    if (!pszBuffer || *pcchBuffer < nNeeded) {
        *pcchBuffer = nNeeded;
        return SetLastError(ERROR_INSUFFICIENT_BUFFER), FALSE;
    }
    std::memcpy(pszBuffer, (LPCSTR)s, nNeeded);
    *pcchBuffer = nNeeded;
    return TRUE;
}

BOOL SetDefaultPrinter(LPCSTR pszPrinter)
{
    // No name means keep the present default, which succeeds as long as there is one.
    if (!pszPrinter || !*pszPrinter)
        return defaultPrinter().IsEmpty() ? (SetLastError(ERROR_INVALID_PRINTER_NAME), FALSE) : TRUE;
    const PrinterDesc* pr = findPrinter(pszPrinter);
    if (!pr)
        return SetLastError(ERROR_INVALID_PRINTER_NAME), FALSE;
    defaultPrinter() = pr->pszName;
    return TRUE;
}

// ---- the print dialog -----------------------------------------------------------

struct CPrintDialog::KvEdit
{
    // What runPrintDlg and the handlers share during a run: filled from startingPoint, updated
    // when the printer changes and made final by OnOK, from where runPrintDlg builds the blocks.
    const PrinterDesc* pPrinter = nullptr;
    DEVMODE dm {};
    bool bSetup = false;
};

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(CPrintDialog, CCommonDialog)
    ON_CBN_SELCHANGE(kIdPrinter, OnPrinterChange)
    ON_CONTROL_RANGE(BN_CLICKED, kIdAll, kIdPages, OnRangeChange)
END_MESSAGE_MAP()

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pd(m_pdActual), m_pdActual {}
{
    m_pd.lStructSize = sizeof(PRINTDLG);
    // The flag, not the constructor argument, decides later: runPrintDlg picks the template again
    // from PD_PRINTSETUP, so a change to m_pd.Flags before DoModal takes effect.
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
    m_pd.nCopies = 1;
    m_nIDTemplate = bPrintSetupOnly ? KV_IDD_PRINTSETUPDIALOG : KV_IDD_PRINTDIALOG;
}

CPrintDialog::~CPrintDialog() = default;

namespace kvprintdlg {

// PrintDlg's work on a record, with dlg as the dialog window.
BOOL runPrintDlg(CPrintDialog& dlg, PRINTDLG& pd)
{
    commDlgError() = 0;
    if (pd.lStructSize != sizeof(PRINTDLG)) {
        commDlgError() = CDERR_STRUCTSIZE;
        return FALSE;
    }
    // Answers with the default printer and shows no dialog.
    if (pd.Flags & PD_RETURNDEFAULT) {
        const PrinterDesc* pr = nullptr;
        DEVMODE dm;
        if (!defaultBlocks(pd.hDevNames, pd.hDevMode, pr, dm))
            return FALSE;
        if (pd.Flags & (PD_RETURNDC | PD_RETURNIC)) {
            pd.hDC = KvCreateDCFromBlocks(pd.hDevNames, pd.hDevMode);
            if (!pd.hDC)
                commDlgError() = PDERR_CREATEICFAILURE;
        }
        // Succeeds when no context was asked for, or when one was asked for and is there.
        return pd.hDC || !(pd.Flags & (PD_RETURNDC | PD_RETURNIC));
    }
    CPrintDialog::KvEdit edit;
    if (!startingPoint(pd.hDevNames, pd.hDevMode, edit.pPrinter, edit.dm))
        return FALSE;
    edit.bSetup = (pd.Flags & PD_PRINTSETUP) != 0;
    dlg.m_nIDTemplate = edit.bSetup ? KV_IDD_PRINTSETUPDIALOG : KV_IDD_PRINTDIALOG;
    // pd itself is written only after OK, so a cancelled dialog leaves the caller's record as it
    // was.
    PRINTDLG pdWork = pd;
    if (!runOnCopy(dlg, dlg.m_pd, pdWork, edit))
        return FALSE;
    if (edit.bSetup) {
        // The setup dialog leaves pages and copies as they were.
        pdWork.nCopies = pd.nCopies;
        pdWork.Flags = pd.Flags;
    } else if (pd.Flags & PD_USEDEVMODECOPIES) {
        // With this flag the copies are the device's work, so count and collation move into the
        // mode and the record falls back to 1. Three copies give dmCopies 3 and nCopies 1; were
        // both 3, a program that loops over nCopies would print nine.
        edit.dm.dmCopies = short(std::max<int>(1, pdWork.nCopies));
        edit.dm.dmCollate = (pdWork.Flags & PD_COLLATE) ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
        pdWork.nCopies = 1;
        pdWork.Flags &= ~DWORD(PD_COLLATE);
    } else {
        // Here the program makes the copies itself: nCopies keeps the count and the mode says 1,
        // for the same reason.
        edit.dm.dmCopies = 1;
        edit.dm.dmCollate = DMCOLLATE_FALSE;
    }
    storeBlocks(pdWork.hDevNames, pdWork.hDevMode, *edit.pPrinter, edit.dm);
    pdWork.hDC = pd.hDC;
    if (pd.Flags & (PD_RETURNDC | PD_RETURNIC)) {
        // A request for an information context gets a full device context as well.
        pdWork.hDC = KvCreateDCFromBlocks(pdWork.hDevNames, pdWork.hDevMode);
        if (!pdWork.hDC)
            commDlgError() = PDERR_CREATEICFAILURE;
    }
    pd = pdWork;
    return TRUE;
}

} // namespace kvprintdlg

BOOL PrintDlg(LPPRINTDLG lppd)
{
    if (!lppd) {
        commDlgError() = CDERR_INITIALIZATION;
        return FALSE;
    }
    CPrintDialog dlg((lppd->Flags & PD_PRINTSETUP) != 0, lppd->Flags);
    return runPrintDlg(dlg, *lppd);
}

// The dialog's own record is both what it edits and what it returns.
INT_PTR CPrintDialog::DoModal() { return runPrintDlg(*this, m_pd) ? IDOK : IDCANCEL; }

// Borrows the PD_RETURNDEFAULT path and puts the flags back afterwards; if the flag stayed, the
// next DoModal would return without showing a dialog.
BOOL CPrintDialog::GetDefaults()
{
    DWORD dwFlags = m_pd.Flags;
    m_pd.Flags |= PD_RETURNDEFAULT;
    BOOL bOk = runPrintDlg(*this, m_pd);
    m_pd.Flags = dwFlags;
    return bOk;
}

BOOL CPrintDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pKvEdit)
        return TRUE;
    fillPrinters(this, m_pKvEdit->pPrinter->pszName);
    showPaperControls(this, m_pKvEdit->dm);
    if (m_pKvEdit->bSetup)
        return TRUE;
    DWORD f = m_pd.Flags;
    int nRange = (f & PD_PAGENUMS) ? kIdPages : (f & PD_SELECTION) ? kIdSelection : kIdAll;
    // A range whose button is about to be disabled must not be the checked one, so it falls back
    // to all pages.
    if ((nRange == kIdPages && (f & PD_NOPAGENUMS)) || (nRange == kIdSelection && (f & PD_NOSELECTION)))
        nRange = kIdAll;
    CheckRadioButton(kIdAll, kIdPages, nRange);
    enableItem(this, kIdSelection, !(f & PD_NOSELECTION));
    enableItem(this, kIdPages, !(f & PD_NOPAGENUMS));
    SetDlgItemInt(kIdFrom, m_pd.nFromPage, FALSE);
    SetDlgItemInt(kIdTo, m_pd.nToPage, FALSE);
    // Shows copies and collation from the place where runPrintDlg will store them: the mode with
    // PD_USEDEVMODECOPIES, the record without it.
    int nCopies = (f & PD_USEDEVMODECOPIES) ? m_pKvEdit->dm.dmCopies : m_pd.nCopies;
    SetDlgItemInt(kIdCopies, UINT(std::max(1, nCopies)), FALSE);
    bool bCollate = (f & PD_USEDEVMODECOPIES) ? m_pKvEdit->dm.dmCollate == DMCOLLATE_TRUE : (f & PD_COLLATE) != 0;
    CheckDlgButton(kIdCollate, bCollate ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kIdToFile, (f & PD_PRINTTOFILE) ? BST_CHECKED : BST_UNCHECKED);
    if (f & PD_HIDEPRINTTOFILE)
        GetDlgItem(kIdToFile)->ShowWindow(SW_HIDE);
    enableItem(this, kIdToFile, !(f & PD_DISABLEPRINTTOFILE));
    // The argument is not used; the call brings the two page boxes in line with the button just
    // checked.
    OnRangeChange(0);
    return TRUE;
}

void CPrintDialog::OnPrinterChange()
{
    if (m_pKvEdit)
        switchPrinter(this, *m_pKvEdit);
}

void CPrintDialog::OnRangeChange(UINT)
{
    bool bPages = IsDlgButtonChecked(kIdPages) != 0;
    enableItem(this, kIdFrom, bPages);
    enableItem(this, kIdTo, bPages);
}

void CPrintDialog::OnOK()
{
    if (!m_pKvEdit) {
        CDialog::OnOK();
        return;
    }
    KvEdit& e = *m_pKvEdit;
    const PrinterDesc* pr = chosenPrinter(this);
    if (!pr)
        return;
    // Everything is read into locals and stored only after the last check. An early return leaves
    // the dialog open and the state as it was before the click.
    DEVMODE dm = e.dm;
    readPaperControls(this, dm);
    if (!e.bSetup) {
        // Clears just the bits these controls decide; the caller's other flags stay. Exactly one
        // of page range, selection or neither (all pages) is set again below.
        DWORD f = m_pd.Flags & ~DWORD(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE | PD_COLLATE);
        int nFrom = m_pd.nFromPage, nTo = m_pd.nToPage, nCopies = 1;
        if (IsDlgButtonChecked(kIdPages)) {
            // A maximum below the minimum is raised to it: limits of 1 and 0 allow only page 1.
            int nMin = m_pd.nMinPage, nMax = std::max(m_pd.nMinPage, m_pd.nMaxPage);
            if (!readNumber(this, kIdFrom, nMin, nMax, nFrom) || !readNumber(this, kIdTo, nMin, nMax, nTo))
                return;
            f |= PD_PAGENUMS;
        } else if (IsDlgButtonChecked(kIdSelection))
            f |= PD_SELECTION;
        if (!readNumber(this, kIdCopies, 1, kMaxCopies, nCopies))
            return;
        if (IsDlgButtonChecked(kIdToFile))
            f |= PD_PRINTTOFILE;
        if (IsDlgButtonChecked(kIdCollate))
            f |= PD_COLLATE;
        m_pd.Flags = f;
        m_pd.nFromPage = WORD(nFrom);
        m_pd.nToPage = WORD(nTo);
        m_pd.nCopies = WORD(nCopies);
    }
    e.pPrinter = pr;
    e.dm = dm;
    EndDialog(IDOK);
}

namespace kvprintdlg {

DevNamesText devNamesOf(HGLOBAL h) { return readNames(h); }

} // namespace kvprintdlg

CString CPrintDialog::GetDeviceName() const { return devNamesOf(m_pd.hDevNames).strDevice; }
CString CPrintDialog::GetDriverName() const { return devNamesOf(m_pd.hDevNames).strDriver; }
CString CPrintDialog::GetPortName() const { return devNamesOf(m_pd.hDevNames).strPort; }

LPDEVMODE CPrintDialog::GetDevMode() const
{
    return m_pd.hDevMode ? static_cast<LPDEVMODE>(GlobalLock(m_pd.hDevMode)) : nullptr;
}

HDC CPrintDialog::GetPrinterDC() const { return m_pd.hDC; }

// Also keeps the context in m_pd.hDC. When the dialog belongs to a CPrintInfo, that object's
// destructor deletes it, so the caller must not.
HDC CPrintDialog::CreatePrinterDC()
{
    m_pd.hDC = KvCreateDCFromBlocks(m_pd.hDevNames, m_pd.hDevMode);
    return m_pd.hDC;
}

int CPrintDialog::GetCopies() const
{
    // With this flag runPrintDlg leaves nCopies at 1 and the real count is in the mode. nCopies is
    // the answer only when the mode block cannot be read.
    if (m_pd.Flags & PD_USEDEVMODECOPIES) {
        DEVMODE dm;
        if (readDevMode(m_pd.hDevMode, dm))
            return dm.dmCopies;
    }
    return m_pd.nCopies;
}

BOOL CPrintDialog::PrintCollate() const
{
    if (m_pd.Flags & PD_USEDEVMODECOPIESANDCOLLATE) {
        DEVMODE dm;
        if (readDevMode(m_pd.hDevMode, dm))
            return dm.dmCollate == DMCOLLATE_TRUE;
    }
    return (m_pd.Flags & PD_COLLATE) != 0;
}

// -1 tells the caller that no page range was chosen, which no stored page number can be, as they
// are unsigned.
int CPrintDialog::GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
int CPrintDialog::GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }

// ---- the page setup dialog ------------------------------------------------------

struct CPageSetupDialog::KvEdit
{
    const PrinterDesc* pPrinter = nullptr;
    DEVMODE dm {};
    // The unit of both rectangles below: hundredths of a millimetre when true, thousandths of an
    // inch when false.
    bool bMetric = false;
    RECT rcMargin {};
    RECT rcMin {};
};

IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(CPageSetupDialog, CCommonDialog)
    ON_CBN_SELCHANGE(kIdPrinter, OnPrinterChange)
END_MESSAGE_MAP()

CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_psd.lStructSize = sizeof(PAGESETUPDLG);
    m_psd.Flags = dwFlags;
    m_nIDTemplate = KV_IDD_PAGESETUPDIALOG;
}

CPageSetupDialog::~CPageSetupDialog() = default;

namespace kvprintdlg {

// The minimum margins in the record's unit: the caller's with
// PSD_MINMARGINS (never below the printer's), else the printer's.
RECT minMarginsOf(const PAGESETUPDLG& psd, const PrinterDesc& pr, const DEVMODE& dm, bool bMetric)
{
    // Depends on the mode as well as the printer, as turning the sheet can change the borders. In
    // inches, a printer border of 42 tenths of a millimetre is 165; a caller's minimum of 250 wins
    // over it, one of 100 does not.
    RECT rc = printerMinMargins(pr, dm);
    rc = RECT {toUnit(rc.left, bMetric), toUnit(rc.top, bMetric), toUnit(rc.right, bMetric),
               toUnit(rc.bottom, bMetric)};
    if (psd.Flags & PSD_MINMARGINS) {
        rc.left = std::max(rc.left, psd.rtMinMargin.left);
        rc.top = std::max(rc.top, psd.rtMinMargin.top);
        rc.right = std::max(rc.right, psd.rtMinMargin.right);
        rc.bottom = std::max(rc.bottom, psd.rtMinMargin.bottom);
    }
    return rc;
}

// This platform measures in inches unless asked for millimetres, the way
// the program's own margin conversions expect.
bool metricOf(DWORD dwFlags) { return (dwFlags & PSD_INHUNDREDTHSOFMILLIMETERS) != 0; }

// Clears both unit bits so that the caller can add exactly one, and the record then states the
// unit its numbers are in.
DWORD unitFlags(DWORD dwFlags)
{
    dwFlags &= ~DWORD(PSD_INHUNDREDTHSOFMILLIMETERS | PSD_INTHOUSANDTHSOFINCHES);
    return dwFlags;
}

// Works like runPrintDlg, but takes its results from the edit state. The working record only lets
// the handlers read the flags and the caller's minimum margins.
BOOL runPageSetupDlg(CPageSetupDialog& dlg, PAGESETUPDLG& psd)
{
    commDlgError() = 0;
    if (psd.lStructSize != sizeof(PAGESETUPDLG)) {
        commDlgError() = CDERR_STRUCTSIZE;
        return FALSE;
    }
    bool bMetric = metricOf(psd.Flags);
    DWORD dwUnit = bMetric ? PSD_INHUNDREDTHSOFMILLIMETERS : PSD_INTHOUSANDTHSOFINCHES;
    if (psd.Flags & PSD_RETURNDEFAULT) {
        const PrinterDesc* pr = nullptr;
        DEVMODE dm;
        if (!defaultBlocks(psd.hDevNames, psd.hDevMode, pr, dm))
            return FALSE;
        psd.ptPaperSize = paperInUnit(dm, bMetric);
        psd.rtMinMargin = minMarginsOf(psd, *pr, dm, bMetric);
        psd.Flags = unitFlags(psd.Flags) | dwUnit;
        return TRUE;
    }
    CPageSetupDialog::KvEdit edit;
    if (!startingPoint(psd.hDevNames, psd.hDevMode, edit.pPrinter, edit.dm))
        return FALSE;
    edit.bMetric = bMetric;
    edit.rcMin = minMarginsOf(psd, *edit.pPrinter, edit.dm, bMetric);
    if (psd.Flags & PSD_MARGINS)
        edit.rcMargin = psd.rtMargin;
    else {
        // A margin of one inch (25 mm) where the caller gives none.
        LONG n = bMetric ? 2500 : 1000;
        edit.rcMargin = RECT {n, n, n, n};
    }
    PAGESETUPDLG psdWork = psd;
    if (!runOnCopy(dlg, dlg.m_psd, psdWork, edit))
        return FALSE;
    storeBlocks(psd.hDevNames, psd.hDevMode, *edit.pPrinter, edit.dm);
    psd.ptPaperSize = paperInUnit(edit.dm, bMetric);
    // OnOK has refreshed this for the paper finally chosen, unless the margins were disabled.
    psd.rtMinMargin = edit.rcMin;
    psd.rtMargin = edit.rcMargin;
    psd.Flags = unitFlags(psd.Flags) | dwUnit;
    return TRUE;
}

} // namespace kvprintdlg

BOOL PageSetupDlg(LPPAGESETUPDLG lppsd)
{
    if (!lppsd) {
        commDlgError() = CDERR_INITIALIZATION;
        return FALSE;
    }
    CPageSetupDialog dlg(lppsd->Flags);
    return runPageSetupDlg(dlg, *lppsd);
}

INT_PTR CPageSetupDialog::DoModal() { return runPageSetupDlg(*this, m_psd) ? IDOK : IDCANCEL; }

BOOL CPageSetupDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pKvEdit)
        return TRUE;
    KvEdit& e = *m_pKvEdit;
    fillPrinters(this, e.pPrinter->pszName);
    showPaperControls(this, e.dm);
    SetDlgItemText(kIdMarginGroup, e.bMetric ? "Margins (millimeters)" : "Margins (inches)");
    // The texts are in the unit the group title names, and OnOK parses them in that same unit.
    SetDlgItemText(kIdLeft, marginText(e.rcMargin.left, e.bMetric));
    SetDlgItemText(kIdTop, marginText(e.rcMargin.top, e.bMetric));
    SetDlgItemText(kIdRight, marginText(e.rcMargin.right, e.bMetric));
    SetDlgItemText(kIdBottom, marginText(e.rcMargin.bottom, e.bMetric));
    DWORD f = m_psd.Flags;
    for (int nId : {kIdLeft, kIdTop, kIdRight, kIdBottom})
        enableItem(this, nId, !(f & PSD_DISABLEMARGINS));
    enableItem(this, kIdPrinter, !(f & PSD_DISABLEPRINTER));
    enableItem(this, kIdPaper, !(f & PSD_DISABLEPAPER));
    enableItem(this, kIdPortrait, !(f & PSD_DISABLEORIENTATION));
    enableItem(this, kIdLandscape, !(f & PSD_DISABLEORIENTATION));
    return TRUE;
}

void CPageSetupDialog::OnPrinterChange()
{
    if (!m_pKvEdit)
        return;
    // The printer decides the unprintable border, so the minimum is worked out anew for the new
    // choice.
    if (const PrinterDesc* pr = switchPrinter(this, *m_pKvEdit))
        m_pKvEdit->rcMin = minMarginsOf(m_psd, *pr, m_pKvEdit->dm, m_pKvEdit->bMetric);
}

void CPageSetupDialog::OnOK()
{
    if (!m_pKvEdit) {
        CDialog::OnOK();
        return;
    }
    KvEdit& e = *m_pKvEdit;
    const PrinterDesc* pr = chosenPrinter(this);
    if (!pr)
        return;
    DEVMODE dm = e.dm;
    readPaperControls(this, dm);
    RECT rc = e.rcMargin;
    // With the margins disabled their boxes are neither read nor checked, and the margins the
    // dialog started with are returned.
    if (!(m_psd.Flags & PSD_DISABLEMARGINS)) {
        // The two arrays run in step: box i is parsed into side i.
        const int ids[4] = {kIdLeft, kIdTop, kIdRight, kIdBottom};
        LONG* values[4] = {&rc.left, &rc.top, &rc.right, &rc.bottom};
        for (int i = 0; i < 4; ++i) {
            CString s;
            GetDlgItemText(ids[i], s);
            if (!parseMargin(s, e.bMetric, *values[i])) {
                AfxMessageBox(AFX_IDP_PARSE_REAL, MB_ICONEXCLAMATION);
                GetDlgItem(ids[i])->SetFocus();
                return;
            }
        }
        // Worked out again here, because no handler follows a change of paper or orientation, and
        // either can change the limits.
        RECT rcMin = minMarginsOf(m_psd, *pr, dm, e.bMetric);
        POINT ptPaper = paperInUnit(dm, e.bMetric);
        // The sums must be strictly smaller than the sheet, so that some area is left to print on:
        // on A4 portrait, 21000 wide, margins of 10000 and 11000 are refused.
        bool bFits = rc.left >= rcMin.left && rc.top >= rcMin.top && rc.right >= rcMin.right &&
                     rc.bottom >= rcMin.bottom && rc.left + rc.right < ptPaper.x && rc.top + rc.bottom < ptPaper.y;
        if (!bFits) {
            AfxMessageBox("The margins overlap or they are off the paper. Please enter a new margin measurement.",
                          MB_ICONEXCLAMATION);
            GetDlgItem(kIdLeft)->SetFocus();
            return;
        }
        e.rcMin = rcMin;
    }
    // Reached only when each check has passed; runPageSetupDlg takes the results from here.
    e.pPrinter = pr;
    e.dm = dm;
    e.rcMargin = rc;
    EndDialog(IDOK);
}

void CPageSetupDialog::GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const
{
    if (lpRectMargins)
        *lpRectMargins = m_psd.rtMargin;
    if (lpRectMinMargins)
        *lpRectMinMargins = m_psd.rtMinMargin;
}

CString CPageSetupDialog::GetDeviceName() const { return devNamesOf(m_psd.hDevNames).strDevice; }
CString CPageSetupDialog::GetDriverName() const { return devNamesOf(m_psd.hDevNames).strDriver; }
CString CPageSetupDialog::GetPortName() const { return devNamesOf(m_psd.hDevNames).strPort; }

LPDEVMODE CPageSetupDialog::GetDevMode() const
{
    return m_psd.hDevMode ? static_cast<LPDEVMODE>(GlobalLock(m_psd.hDevMode)) : nullptr;
}

// Unlike the print dialog's version, this one keeps no copy of the handle, so the caller has to
// delete the context.
HDC CPageSetupDialog::CreatePrinterDC() { return KvCreateDCFromBlocks(m_psd.hDevNames, m_psd.hDevMode); }

// ---- print information ----------------------------------------------------------

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION))
{
    // Pages 1 to 0xFFFF stand for a document whose length is not known yet; a view can narrow the
    // range through SetMaxPage.
    SetMinPage(1);
    SetMaxPage(0xFFFF);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo()
{
    // The printer DC of the run is the print information's to free.
    if (m_pPD->m_pd.hDC)
        DeleteDC(m_pPD->m_pd.hDC);
    // Comes last, since the context's handle is read from the dialog's record.
    delete m_pPD;
}

// Page numbers are kept in 16 bits, so callers must stay within 0xFFFF; 65536 would be stored as
// 0.
void CPrintInfo::SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = WORD(nMinPage); }
void CPrintInfo::SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = WORD(nMaxPage); }
UINT CPrintInfo::GetMinPage() const { return m_pPD->m_pd.nMinPage; }
UINT CPrintInfo::GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
UINT CPrintInfo::GetFromPage() const { return m_pPD->m_pd.nFromPage; }
UINT CPrintInfo::GetToPage() const { return m_pPD->m_pd.nToPage; }

// What a form puts on the page besides lines: its texts, written after the
// sheet's picture so that they lie on top, and the logo and signatures.
#include "printing/RForm.h"

#include "app/KapDoc.h"
#include "designlink/RSignIn.h"
#include "designlink/RSignatures.h"
#include "drawing/ImageObject.h"
#include "drawing/RDxfObj.h"
#include "platform/afx/ui/AfxDC.h"
#include "printing/PathHelpers.h"
#include "printing/RPrint.h"
#include "project/SettingsResolver.h"
#include "runtime/DrawHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kvformdraw {

constexpr short LOGO_SETTINGS_SECTION = 1;
constexpr short LOGO_IN_PREVIEW_KEY = 16;
constexpr int FACE_ARIAL = 2;

// Text without a break gives one entry, so the result is never empty. A break at the very end adds
// an empty last entry, which the caller still counts as a written line.
void vSplitLines(const CString& strText, CStringArray& arLines)
{
    arLines.RemoveAll();
    int nStart = 0;
    for (int nBreak = strText.Find("\r\n"); nBreak >= 0; nBreak = strText.Find("\r\n", nStart)) {
        arLines.Add(strText.Mid(nStart, nBreak - nStart));
        // Steps over both characters of the break: in "A\r\nB" the break is at 1, so the next line
        // starts at 3.
        nStart = nBreak + 2;
    }
    arLines.Add(strText.Mid(nStart));
}

// The inner text of a line "[...]", blanks around it aside; false for any
// other line.
bool bDirective(const CString& strLine, CString& strInner)
{
    CString strTrimmed = strLine;
    strTrimmed.Trim(' ');
    // The length test guards the index reads and keeps a lone "[" from matching itself as both
    // ends. "[]" does pass, with an empty inner text.
    if (strTrimmed.GetLength() < 2 || strTrimmed[0] != '[' || strTrimmed[strTrimmed.GetLength() - 1] != ']')
        return false;
    strInner = strTrimmed.Mid(1, strTrimmed.GetLength() - 2);
    return true;
}

// Logos and signatures fill their place whatever their proportions, through
// the picture's printing path: printers take device-independent rows more
// reliably than a memory device of their own kind.
void vDrawFormPicture(CImageObject& image, CDC* pDC, const CRect& rc)
{
    constexpr int nModePrintForm = 2;
    image.m_bStretch = 1;
    image.vSetRect(rc.left, rc.top, rc.right, rc.bottom);
    image.vDraw(pDC, nModePrintForm);
}

} // namespace kvformdraw

using namespace kvformdraw;

void CRForm::vOutputTextJobs()
{
    if (pDC == nullptr)
        return;
    // The queue is only read, not emptied, so a second call draws the same texts again.
    for (POSITION pos = GetHeadPosition(); pos != nullptr;)
        vDrawTextJob(GetNext(pos));
}

void CRForm::vExpandFields(CString& strText)
{
    for (int nOpen = strText.Find('<'); nOpen >= 0 && strText.Find('>', nOpen) >= 0;
         nOpen = strText.Find('<', nOpen + 1)) {
        // The tail is cut at this "<" because vExpandField fills the first placeholder it finds;
        // handing it the whole text could hit an earlier "<" again.
        CString strRest = strText.Mid(nOpen);
        vExpandField(strRest);
        strText = strText.Left(nOpen) + strRest;
    }
}

void CRForm::vDrawTextJob(const CRFormTextJob& job)
{
    // Works on a copy: the queued job keeps its placeholders, and they take the values valid at
    // drawing time.
    CString strText = job.strText;
    vExpandFields(strText);

    pDC->SetTextAlign(UINT(job.nAlign) | TA_BASELINE);
    CFont font;
    vCreatePrintFont(job.nHeight, 0.0, job.nUnderline, job.nWeight, FACE_ARIAL, font, CString());
    CFont* pOldFont = pDC->SelectObject(&font);
    const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);

    // Owns the font chosen by the latest "[face,height]" line. It has to outlive the loop pass
    // that made it, because the device context goes on using it for the following lines.
    std::unique_ptr<CFont> pDirectiveFont;
    // Only texts with a line break are searched for directives; a single line in brackets is
    // printed as it stands.
    if (strText.Find("\r\n") < 0) {
        pDC->TextOut(job.nX, job.nY, strText);
    } else {
        CStringArray arLines;
        vSplitLines(strText, arLines);
        int nLineHeight = job.nHeight;
        // Counts written lines only, so a directive takes up no line on the paper.
        int nWritten = 0;
        int dx = 0;
        bool bUpward = false;
        for (INT_PTR i = 0; i < arLines.GetSize(); ++i) {
            CString strInner;
            if (!bDirective(arLines[i], strInner)) {
                // With y upwards, subtracting moves down the page: at height 30 and nY 1000 the
                // third line lies at 1000 - 2 * 30 = 940.
                const int nStep = nWritten * nLineHeight;
                pDC->TextOut(job.nX + dx, bUpward ? job.nY + nStep : job.nY - nStep, arLines[i]);
                ++nWritten;
                continue;
            }
            CStringArray arItems;
            vSplitByString(strInner, ",", arItems);
            if (arItems.GetSize() == 2) {
                // The height is given in form units and scaled like the drawing: "25" at a dFactor
                // of 2.0 becomes 50. It also sets the spacing of the lines after it.
                nLineHeight = int(std::atof(arItems[1]) * dFactor);
                auto pNewFont = std::make_unique<CFont>();
                vCreatePrintFont(nLineHeight, 0.0, job.nUnderline, job.nWeight, 0, *pNewFont, arItems[0]);
                pDC->SelectObject(pNewFont.get());
                // The assignment deletes the previous directive font, so the new one must already
                // be selected; a font still selected in a device context must not be deleted.
                pDirectiveFont = std::move(pNewFont);
                continue;
            }
            CString strWord = arItems[0];
            // Directive words match in any case. An unknown word is dropped without being printed.
            strWord.MakeUpper();
            if (strWord == "BLOCK_INVERSE_NEWLINE") {
                bUpward = true;
            } else if (strWord == "BLOCK_ALIGN") {
                int nWidest = 0;
                CString strSkipped;
                // Looks ahead at the remaining text lines and measures them in the font selected
                // now, so a font line meant for the block belongs before this directive.
                for (INT_PTR j = i + 1; j < arLines.GetSize(); ++j)
                    if (!bDirective(arLines[j], strSkipped))
                        nWidest = std::max<int>(nWidest, pDC->GetTextExtent(arLines[j]).cx);
                // Shifts the block left by its widest line: with nX 1000 and a width of 400,
                // left-aligned lines start at 600 and the widest ends at 1000.
                dx = -nWidest;
            }
        }
    }
    // Must come before the local fonts are destroyed at the end of the method.
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldBkMode);
    pDC->SetTextAlign(TA_LEFT);
}

void CRForm::vDrawLogo(const CString& strKeyword, const CStringArray& arTokens)
{
    CRect rc;
    if (!bCentredRect(arTokens, rc) || pDC == nullptr)
        return;
    // The setting matters for the preview only; on paper the logo is drawn whatever it says.
    if (bPreview && nGetSetting(LOGO_SETTINGS_SECTION, LOGO_IN_PREVIEW_KEY) == 0)
        return;
    CKapDoc* pDoc = pGetDoc();
    // A sixth token names the file for this form and takes precedence over the print job's logo.
    const CString strName = arTokens.GetSize() > 5 ? arTokens[5] : (pPrint != nullptr ? pPrint->strLogo : CString());
    if (strName.IsEmpty())
        return;
    const CString strFile = strCombinePath(pDoc != nullptr ? pDoc->strGetSystemFolder() : CString(), strName);
    CPen pen(PS_SOLID, nGetPenWidth(strKeyword, 4), RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    CImageObject image(strFile);
    // The file is tried as a picture first; one that does not load is read as a drawing and fitted
    // into the same rectangle. The pen selected above is there for its lines.
    if (image.bIsLoaded()) {
        kvformdraw::vDrawFormPicture(image, pDC, rc);
    } else {
        CRDxfObj drawing;
        drawing.bRead(strFile);
        drawing.vFit(rc.left, rc.top, rc.right, rc.bottom);
        drawing.vDraw(pDC, pData, 0);
    }
    pDC->SelectObject(pOldPen);
}

void CRForm::vDrawSignature(const CString& strKeyword, const CStringArray& arTokens)
{
    CRect rc;
    if (!bCentredRect(arTokens, rc) || pDC == nullptr)
        return;
    CKapDoc* pDoc = pGetDoc();
    if (pDoc == nullptr)
        return;
    // Runs before the settings and the user are fetched, so that both are read after the update.
    vUpdateSignedInUser(pDoc);
    const CRSignSettings* pSettings = pGetSignSettings();
    if (pSettings == nullptr || pSettings->m_nActive == 0)
        return;
    CString strName;
    if (strKeyword == "SIGN") {
        // The signed-in user's picture is drawn from its copy in the job
        // folder, so the printout matches what the project was signed with.
        const CRSignUser* pUser = pGetSignUser();
        if (pUser == nullptr || pUser->m_strFileName.IsEmpty() || !bFindSignKey(pDoc, pUser->m_strFileName, strName))
            return;
    } else if (strKeyword == "CONS") {
        // strSignerText tests the same switch the other way round: a role shows either its picture
        // here or its text in the title block, not both. The two places must change together.
        if (pSettings->m_nDesignInitials == 0)
            return;
        strName = pDoc->pGetSignatures()->m_strSignatureKey[CRProjectSignatures::ROLE_DESIGNED];
    } else {
        if (pSettings->m_nReviewInitials == 0)
            return;
        strName = pDoc->pGetSignatures()->m_strSignatureKey[CRProjectSignatures::ROLE_SUPERVISED];
    }
    if (strName.IsEmpty())
        return;
    CImageObject image(pDoc->strGetJobFolder() + "\\" + strName);
    if (image.bIsLoaded())
        kvformdraw::vDrawFormPicture(image, pDC, rc);
}

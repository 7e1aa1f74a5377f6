// What a project remembers about printing: the form file per print kind,
// the print language, the drawing scale and its automatic choice, and the
// per-kind "Enlarge A4 to A3" switches taken from the program settings.
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"

class CArchive;
class CRScaleChecker;

class CRPrint : public CObject
{
public:
    // Print kinds: 0 the 2D drawing, 1 the pick list, 2 the 3D view, 3 the
    // cassette drawings, 4 the quotation sheet.
    enum { nKinds = 5 };

    // Logotype and enlarge switches come from the [Printer] settings.
    CRPrint();

    // Written in the format being saved, read by the format of the file;
    // the logotype, the enlarge switches and the computed scale stay.
    void Serialize(CArchive& ar) override;

    CString GetText(int nKind) const;
    void vSetText(int nKind, const CString& strText);
    int nGetValue(int nKind) const;
    void vSetValue(int nKind, int nValue);

    void vResetScale();
    // The automatic choice once it has been computed, else the set scale.
    double dGetScale() const;
    // The scale the program-wide list of scale steps picks with the fit
    // test becomes the automatic scale.
    void vComputeAutoScale(const CRScaleChecker& checker);

    CString strForm[nKinds];
    CString strLogo;
    CString strLanguage;
    // The drawing-sheet frame of printed plans.
    CString strFrameFile = "frame01.sec";
    int nEnlarge[nKinds] = {};
    double dScale = 100.0;
    int bAutoScale = 1;
    double dAutoScale = 0.0;
    int bAutoScaleValid = 0;
};

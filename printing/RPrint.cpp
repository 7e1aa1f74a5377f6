/*
 * Loads the print switches and logotype from the program settings and guards access to the
 * per-kind values. The get and set methods share one range check, so an unknown kind reads as
 * empty or 0 and writes nothing. vComputeAutoScale marks its result valid and vResetScale takes
 * that back, which decides the scale dGetScale returns.
 */
#include "printing/RPrint.h"

#include "app/RAutoScale.h"
#include "project/SettingsResolver.h"

namespace {

const short nPrinterSection = 1;
const short nLogoKey = 10;
const short nEnlargeKey = 11;
const short nEnlargePlmKey = 14;
const short nEnlargeCassettesKey = 17;

bool bValidKind(int nKind) { return nKind >= 0 && nKind < CRPrint::nKinds; }

} // namespace

CRPrint::CRPrint()
{
    strForm[1] = "frame01.sec";
    strLogo = strGetSetting(nPrinterSection, nLogoKey);
    // Kinds 2 and 4 have no setting here and keep the 0 of the field's initialiser.
    nEnlarge[0] = nGetSetting(nPrinterSection, nEnlargeKey);
    nEnlarge[1] = nGetSetting(nPrinterSection, nEnlargePlmKey);
    nEnlarge[3] = nGetSetting(nPrinterSection, nEnlargeCassettesKey);
}

CString CRPrint::GetText(int nKind) const { return bValidKind(nKind) ? strForm[nKind] : CString(); }

void CRPrint::vSetText(int nKind, const CString& strText)
{
    if (bValidKind(nKind))
        strForm[nKind] = strText;
}

int CRPrint::nGetValue(int nKind) const { return bValidKind(nKind) ? nEnlarge[nKind] : 0; }

void CRPrint::vSetValue(int nKind, int nValue)
{
    if (bValidKind(nKind))
        nEnlarge[nKind] = nValue;
}

void CRPrint::vResetScale()
{
    dScale = 100.0;
    bAutoScale = 1;
    bAutoScaleValid = 0;
}

void CRPrint::vComputeAutoScale(const CRScaleChecker& checker)
{
    CRAutoScale scales;
    scales.vLoadSave(false);
    dAutoScale = scales.nFindScale(checker);
    bAutoScaleValid = 1;
}

double CRPrint::dGetScale() const { return bAutoScale && bAutoScaleValid ? dAutoScale : dScale; }

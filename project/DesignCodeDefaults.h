// Values that depend on the structural design code: defaults of common
// settings, of the member-type catalogue and of a few dialogs. A code of -2
// stands for the active document's code.
#pragma once

class CKapDoc;

double dDefaultCommonReal87(int nDesignCode);
double dDefaultCommonReal88(int nDesignCode);
int nDefaultCommonReal95(int nDesignCode);
double dDefaultCommonReal66(int nDesignCode);
// New member types: their value and mode by the document's code.
double dDefaultTypeValue(const CKapDoc* pDoc);
int nDefaultTypeMode(const CKapDoc* pDoc, int nVariant);
double dCodeValue250Or50(int nDesignCode);
int nCodeDefaultChoice(int nDesignCode);
// The smallest fastener tolerance the code allows (by default the active
// document's code); 0 while developer test flag 55 is 1.
double dCodeDefault5Or10(int nDesignCode = -2);

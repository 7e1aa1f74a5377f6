// The truss macro a dialog preselects: the one the user last chose in the
// document for the macro's area type, else the default the program INI or
// the design code names. The choices are never stored in the project.
#pragma once

#include <map>

class CKapDoc;
class CObArray;
class CObject;
class CRTrussMacroBas;

// Area type to the name string id of the chosen macro, per document.
using CRDocMacroChoices = std::map<CKapDoc*, std::map<int, unsigned>>;

std::map<int, unsigned>& pGetDocMacroChoices(CRDocMacroChoices& choices, CKapDoc* pDoc);
int nDefaultMacroId(int nDesignCode, int nAreaType);
int nGetConfiguredMacroIndex(const CObArray& aMacros, int nDesignCode, CObject* pWallMacro);
int nGetDefaultMacroIndex(CRDocMacroChoices& choices, CKapDoc* pDoc, CObject* pWallMacro, const CObArray& aMacros);
void vRememberMacroChoice(CRDocMacroChoices& choices, CKapDoc* pDoc, const CRTrussMacroBas* pMacro);
void vForgetMacroChoices(CRDocMacroChoices& choices, CKapDoc* pDoc);

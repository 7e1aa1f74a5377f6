// The joist depth of a metal-web joist web type.
#pragma once

class CKapDoc;

// In inches; a web type the product does not have answers the project's
// joist depth setting, or 0 without a document.
int nGetLMWebTypeSize(int nWebType, CKapDoc* pDoc);

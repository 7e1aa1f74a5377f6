// The project value that stands for a member type where a command needs one
// number per type, such as the clearance kept at the end of a run of
// trusses laid out by plain stepping.
#pragma once

class CKapDoc;

// Loose timber (family 5) takes the catalogue's value of its variant; the
// other families a project real setting of their own. 45 where no setting
// applies, 47 without a document.
double dGetTrussTypeValue(CKapDoc* pDoc, int nFamily, int nVariant);

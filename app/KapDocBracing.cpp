// The document's bracing records.
#include "app/KapDoc.h"
#include "app/RProjectData.h"

CRBraceSettings* CKapDoc::pGetBraceSettings() const { return m_pProjectData->m_pBraceSettings; }

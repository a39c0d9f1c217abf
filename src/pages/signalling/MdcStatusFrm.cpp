/*
 * Picks the status message table for the shared page; all behaviour comes from CMdcMessageFrm.
 */
#include "pages/signalling/MdcStatusFrm.h"

CMdcStatusFrm::CMdcStatusFrm() : CMdcMessageFrm(MdcRules::MessageKind::Status) {}

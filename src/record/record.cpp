/*
 * Holds the shared record, which a reset overwrites whole with start values.
 */
#include "record/record.h"

Record rec;

void reset_record() {
  rec = Record{};
}

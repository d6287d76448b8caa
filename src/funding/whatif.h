// The what-if phase: change the plan, recompute, compare.
#pragma once

void pntgap();

// The Social Security benefit estimate of client and spouse.
#pragma once

void sscomp();
void agerate();
void preded();
void spreded();

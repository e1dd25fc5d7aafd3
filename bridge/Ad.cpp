/*
 * Makes placement records and passes them to autorelease, so a caller that keeps one must retain
 * it.
 */
#include "bridge/Ad.h"

Ad* Ad::create() {
  auto* ad = new Ad();
  ad->autorelease();
  return ad;
}

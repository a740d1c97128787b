// SPDX-License-Identifier: GPL-3.0-or-later
// The product (radio type and band) a verb holds channels to, as Product
// Information would give it: from --type and --band, indices into the
// programmer's shipped catalogue, or from the image's own bytes.
#pragma once

#include "tools/radioclone/Args.h"

#include "editor/ImageReview.h"
#include "image/MemoryImage.h"
#include "link/PortNames.h"

#include <optional>

namespace radioclone {

// Puts --type and --band into the image's product bytes when either is
// given (the one not given: the image's byte when `fresh` is false, else 0;
// a fresh image takes 0 and 0 when neither is), checks them against the
// catalogue and returns the band. nullopt after an error message, with
// `status` the exit status.
std::optional<radio::ProductBand> ProductFromArgs(const radio::ModelVariant& v, const ParsedArgs& p,
                                                  bool fresh, radio::Image& image,
                                                  std::string_view usage, const CliContext& cli,
                                                  int& status);

// comN names map through key "PortN" of the programmer's profile; the tool
// reads the profile beside itself when there is one, and never creates it.
radio::ProfilePortLookup ProfileLookup(const radio::ModelVariant& v, const CliContext& cli);

} // namespace radioclone

#pragma once

#include "data/network/http_headers.h"
#include "data/network/http_request.h"
#include "shared/json/json.h"

namespace tervane::data {

// An answer of the server. The body is decoded JSON when the answer declares a JSON content type
// and is valid JSON, otherwise a JSON string holding the text; null when the answer had no body.
struct HttpResponse {
    int statusCode = -1;
    HttpHeaders headers;
    shared::Json body;
    HttpRequest request;
};

} // namespace tervane::data

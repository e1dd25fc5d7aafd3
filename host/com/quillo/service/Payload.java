package com.quillo.service;

import com.google.gson.JsonElement;
import com.google.gson.JsonObject;
import com.google.gson.JsonParseException;
import com.google.gson.JsonParser;
import com.google.gson.JsonPrimitive;

/** A call's JSON payload with checked, bounded reads: a bad value refuses the call. */
final class Payload {
  static final int MAX_PAYLOAD = 64 * 1024;

  private final JsonObject json;

  private Payload(JsonObject json) {
    this.json = json;
  }

  static Payload parse(String text) throws BackendException {
    if (text == null || text.length() > MAX_PAYLOAD) throw BackendException.badRequest("payload missing or too long");
    try {
      JsonElement e = JsonParser.parseString(text);
      if (!e.isJsonObject()) throw BackendException.badRequest("payload is not a JSON object");
      return new Payload(e.getAsJsonObject());
    } catch (JsonParseException | StackOverflowError e) {
      throw BackendException.badRequest("malformed JSON payload");
    }
  }

  boolean has(String key) {
    JsonElement e = json.get(key);
    return e != null && !e.isJsonNull();
  }

  String text(String key, int maxLength) throws BackendException {
    JsonPrimitive p = primitive(key);
    if (!p.isString()) throw BackendException.badRequest(key + " is not a text");
    String s = p.getAsString();
    if (s.length() > maxLength) throw BackendException.badRequest(key + " is longer than " + maxLength);
    return s;
  }

  String optionalText(String key, int maxLength, String fallback) throws BackendException {
    return has(key) ? text(key, maxLength) : fallback;
  }

  double number(String key, double min, double max) throws BackendException {
    JsonPrimitive p = primitive(key);
    double v;
    if (p.isNumber()) {
      v = p.getAsDouble();
    } else if (p.isString()) {
      // Non-finite values cannot be JSON numbers; they arrive as texts and are refused here.
      try {
        v = Double.parseDouble(p.getAsString());
      } catch (NumberFormatException e) {
        throw BackendException.badRequest(key + " is not a number");
      }
    } else {
      throw BackendException.badRequest(key + " is not a number");
    }
    if (!Double.isFinite(v) || v < min || v > max) throw BackendException.badRequest(key + " out of range: " + v);
    return v;
  }

  double optionalNumber(String key, double min, double max, double fallback) throws BackendException {
    return has(key) ? number(key, min, max) : fallback;
  }

  int integer(String key, int min, int max) throws BackendException {
    double v = number(key, min, max);
    if (v != Math.rint(v)) throw BackendException.badRequest(key + " is not a whole number");
    return (int) v;
  }

  int optionalInteger(String key, int min, int max, int fallback) throws BackendException {
    return has(key) ? integer(key, min, max) : fallback;
  }

  String objectId(String key) throws BackendException {
    String id = text(key, ObjectIds.LENGTH);
    if (!ObjectIds.isValid(id)) throw new BackendException(BackendException.Kind.NOT_FOUND, "no record " + id);
    return id;
  }

  private JsonPrimitive primitive(String key) throws BackendException {
    JsonElement e = json.get(key);
    if (e == null || !e.isJsonPrimitive()) throw BackendException.badRequest(key + " missing");
    return e.getAsJsonPrimitive();
  }
}

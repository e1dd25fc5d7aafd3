package com.quillo.service;

import com.google.gson.JsonArray;
import com.google.gson.JsonElement;
import com.google.gson.JsonObject;
import com.google.gson.JsonParser;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.Reader;
import java.nio.charset.StandardCharsets;
import java.time.LocalDate;
import java.time.ZoneId;

/**
 * The service's data file (contest-service.json, shipped inside the host): the contest's start
 * and time zone, the catalogue, ads, schedules, level table, rules text, room weights, prizes,
 * version and maintenance flag. Read once; the values are the service's, so a malformed file is
 * a build fault and fails loudly.
 */
public final class ServiceData {
  static final String RESOURCE = "/com/quillo/service/contest-service.json";

  public final JsonObject json;
  public final LocalDate contestStart;
  public final ZoneId zone;

  private ServiceData(JsonObject json) {
    this.json = json;
    this.contestStart = LocalDate.parse(json.get("contestStart").getAsString());
    this.zone = ZoneId.of(json.get("timeZone").getAsString());
  }

  public static ServiceData load() {
    try (InputStream in = ServiceData.class.getResourceAsStream(RESOURCE)) {
      if (in == null) throw new IllegalStateException("the service data file " + RESOURCE + " is missing");
      try (Reader reader = new InputStreamReader(in, StandardCharsets.UTF_8)) {
        return new ServiceData(JsonParser.parseReader(reader).getAsJsonObject());
      }
    } catch (IOException e) {
      throw new IllegalStateException("cannot read the service data file", e);
    }
  }

  /** The same data with some top-level members replaced (tests and conformance cases). */
  public ServiceData with(JsonObject overrides) {
    JsonObject copy = json.deepCopy();
    for (var e : overrides.entrySet()) copy.add(e.getKey(), e.getValue().deepCopy());
    return new ServiceData(copy);
  }

  public int integer(String key) {
    return json.get(key).getAsInt();
  }

  public double number(String key) {
    return json.get(key).getAsDouble();
  }

  public boolean flag(String key) {
    return json.get(key).getAsBoolean();
  }

  public String text(String key) {
    return json.get(key).getAsString();
  }

  public JsonArray array(String key) {
    JsonElement e = json.get(key);
    return e != null && e.isJsonArray() ? e.getAsJsonArray() : new JsonArray();
  }

  public JsonObject object(String key) {
    JsonElement e = json.get(key);
    return e != null && e.isJsonObject() ? e.getAsJsonObject() : new JsonObject();
  }

  public int roomCount() {
    return Math.max(1, array("roomWeights").size());
  }
}

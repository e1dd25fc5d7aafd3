package com.quillo.service;

/** A contest backend's refusal or failure of one call; nothing of the call was stored. */
public final class BackendException extends Exception {
  private static final long serialVersionUID = 1L;

  public enum Kind {
    /** The request is malformed or breaks a rule (bad value, over-long text, unknown function). */
    BAD_REQUEST,
    /** A record the request names does not exist. */
    NOT_FOUND,
    /** The store is held by someone else for longer than the service waits; try again. */
    BUSY,
    /** Anything else: the store failed. */
    FAILURE
  }

  public final Kind kind;

  public BackendException(Kind kind, String message) {
    super(message);
    this.kind = kind;
  }

  public BackendException(Kind kind, String message, Throwable cause) {
    super(message, cause);
    this.kind = kind;
  }

  public static BackendException badRequest(String message) {
    return new BackendException(Kind.BAD_REQUEST, message);
  }
}
